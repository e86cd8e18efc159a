#include "FormatCatalogue.h"

#include "BuiltInFormats.h"
#include "FormatRowParser.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <tuple>

namespace decoding {

namespace {

bool SameIgnoringCase(std::string_view a, std::string_view b) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [&](char x, char y) { return lower(x) == lower(y); });
}

bool Answers(const FormatDefinition& format, std::string_view name) {
    return SameIgnoringCase(format.name, name) ||
           std::any_of(format.aliases.begin(), format.aliases.end(),
                       [&](const std::string& alias) { return SameIgnoringCase(alias, name); });
}

} // namespace

const FormatCatalogue& FormatCatalogue::BuiltIn() {
    static const FormatCatalogue catalogue = [] {
        FormatCatalogue built;
        for (const FormatRow& row : BuiltInFormatRows()) {
            auto parsed = ParseFormatRow(row);
            if (const RowFault* fault = std::get_if<RowFault>(&parsed)) {
                // The tests read every row; a wrong row is a programming error.
                std::fprintf(stderr, "format intégré %s : %s\n", row.nom.c_str(),
                             fault->message.c_str());
                std::terminate();
            }
            built.formats_.push_back(std::move(std::get<FormatDefinition>(parsed)));
        }
        for (std::int32_t length = 1; length <= LongestFrameLength; ++length) {
            built.Plan(length);
        }
        return built;
    }();
    return catalogue;
}

std::optional<RowFault> FormatCatalogue::Add(FormatDefinition format) {
    const auto clash = [&](const std::string& name) -> std::optional<std::string> {
        for (const FormatDefinition& other : formats_) {
            if (Answers(other, name)) {
                return other.name;
            }
        }
        return std::nullopt;
    };
    if (const auto other = clash(format.name)) {
        return RowFault{"nom", RowFault::WholeKey,
                        "nom : « " + format.name + " » est déjà le nom du format " + *other};
    }
    for (std::size_t i = 0; i < format.aliases.size(); ++i) {
        if (const auto other = clash(format.aliases[i])) {
            return RowFault{"aliases", i,
                            "aliases : « " + format.aliases[i] + " » est déjà le nom du format " +
                                *other};
        }
    }
    const std::int32_t length = format.length;
    formats_.push_back(std::move(format));
    Plan(length);
    return std::nullopt;
}

std::optional<std::size_t> FormatCatalogue::Find(std::string_view name) const {
    for (std::size_t i = 0; i < formats_.size(); ++i) {
        if (Answers(formats_[i], name)) {
            return i;
        }
    }
    return std::nullopt;
}

std::span<const std::size_t> FormatCatalogue::FormatsOfLength(std::int32_t length) const {
    if (length < 1 || length > LongestFrameLength) {
        return {};
    }
    return plans_[static_cast<std::size_t>(length)].order;
}

void FormatCatalogue::SortByStanding(std::vector<std::size_t>& indexes) const {
    // A frame that passes a stricter format is likelier to be one of its
    // cards: fewer frames pass it by chance.
    const auto standing = [&](std::size_t index) {
        const FormatDefinition& format = formats_[index];
        return std::tuple(format.BuiltIn(), format.commonness, -format.StrictnessMillibits(),
                          index);
    };
    std::sort(indexes.begin(), indexes.end(),
              [&](std::size_t a, std::size_t b) { return standing(a) < standing(b); });
}

std::vector<std::size_t> FormatCatalogue::StandingOrder() const {
    std::vector<std::size_t> order(formats_.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        order[i] = i;
    }
    SortByStanding(order);
    return order;
}

void FormatCatalogue::Plan(std::int32_t length) {
    LengthPlan& plan = plans_[static_cast<std::size_t>(length)];
    plan.order.clear();
    plan.compiled.clear();
    for (std::size_t i = 0; i < formats_.size(); ++i) {
        if (formats_[i].length == length) {
            plan.order.push_back(i);
        }
    }
    SortByStanding(plan.order);
    for (const std::size_t index : plan.order) {
        plan.compiled.emplace_back(formats_[index], index);
    }
}

void FormatCatalogue::Read(const Frame& frame, FrameReadings& readings) const {
    readings.ranked.clear();
    readings.passing = 0;
    readings.unchecked = 0;
    if (frame.length < 1 || frame.length > LongestFrameLength) {
        return;
    }
    const LengthPlan& plan = plans_[static_cast<std::size_t>(frame.length)];
    readings.standing.resize(plan.compiled.size());
    for (std::size_t i = 0; i < plan.compiled.size(); ++i) {
        plan.compiled[i].Read(frame, readings.standing[i]);
    }
    for (const Verdict group : {Verdict::ChecksPass, Verdict::NoChecks, Verdict::ChecksFail}) {
        for (const FormatReading& reading : readings.standing) {
            if (reading.verdict == group) {
                readings.ranked.push_back(reading);
            }
        }
        if (group == Verdict::ChecksPass) {
            readings.passing = readings.ranked.size();
        } else if (group == Verdict::NoChecks) {
            readings.unchecked = readings.ranked.size() - readings.passing;
        }
    }
}

FormatReading FormatCatalogue::ReadWith(const Frame& frame, std::size_t format) const {
    FormatReading reading;
    reading.format = format;
    reading.verdict = Verdict::ChecksFail;
    if (frame.length != formats_[format].length) {
        return reading;
    }
    for (const CompiledFormat& compiled : plans_[static_cast<std::size_t>(frame.length)].compiled) {
        if (compiled.Index() == format) {
            compiled.Read(frame, reading);
        }
    }
    return reading;
}

} // namespace decoding

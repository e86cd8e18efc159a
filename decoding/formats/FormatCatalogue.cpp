#include "decoding/formats/FormatCatalogue.h"

#include "decoding/formats/BuiltInFormats.h"
#include "decoding/formats/FormatRowParser.h"
#include "decoding/frames/Wording.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <exception>
#include <tuple>

namespace decoding {

namespace {

bool Answers(const FormatDefinition& format, std::string_view name) {
    return SameIgnoringCase(format.name, name) ||
           std::any_of(format.aliases.begin(), format.aliases.end(),
                       [&](const std::string& alias) { return SameIgnoringCase(alias, name); });
}

// The format a clash names: a site's one with the file and line that define
// it, so that a format given twice points at both places.
std::string Named(const FormatDefinition& format) {
    if (format.BuiltIn()) {
        return format.name;
    }
    const std::string place = ", défini dans " + format.origin;
    if (format.originLine == 0) {
        return format.name + place;
    }
    return format.name + place + ", ligne " + std::to_string(format.originLine);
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
            built.standing_.push_back(built.formats_.size() - 1);
        }
        built.RankStanding();
        for (std::int32_t length = 1; length <= WidestFrameLength; ++length) {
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
                return Named(other);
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
    standing_.push_back(formats_.size() - 1);
    RankStanding();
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
    if (length < 1 || length > WidestFrameLength) {
        return {};
    }
    return plans_[static_cast<std::size_t>(length)].order;
}

void FormatCatalogue::SortByStanding(std::vector<std::size_t>& indexes) const {
    // A frame that passes a stricter format is likelier to be one of its
    // cards: fewer frames pass it by chance. Each key is worked out once,
    // not at every comparison.
    using Standing = std::tuple<bool, Commonness, std::int64_t, std::size_t>;
    std::vector<Standing> keys;
    keys.reserve(indexes.size());
    for (const std::size_t index : indexes) {
        const FormatDefinition& format = formats_[index];
        keys.emplace_back(format.BuiltIn(), format.commonness, -format.StrictnessMillibits(),
                          index);
    }
    std::sort(keys.begin(), keys.end());
    for (std::size_t i = 0; i < keys.size(); ++i) {
        indexes[i] = std::get<3>(keys[i]);
    }
}

void FormatCatalogue::RankStanding() {
    SortByStanding(standing_);
    standingRank_.assign(formats_.size(), 0);
    for (std::size_t rank = 0; rank < standing_.size(); ++rank) {
        standingRank_[standing_[rank]] = rank;
    }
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
    plan.compiled.reserve(plan.order.size());
    for (const std::size_t index : plan.order) {
        plan.compiled.emplace_back(formats_[index], index);
    }
    // A format's check class is the standing of the first of its length
    // with the same checks.
    for (std::size_t i = 0; i < plan.compiled.size(); ++i) {
        std::size_t first = 0;
        while (!plan.compiled[first].SameChecks(plan.compiled[i])) {
            ++first;
        }
        plan.compiled[i].SetCheckClass(static_cast<std::uint32_t>(first));
    }
}

void FormatCatalogue::Read(const Frame& frame, FrameReadings& readings) const {
    readings.passing = 0;
    readings.unchecked = 0;
    if (frame.length < 1 || frame.length > WidestFrameLength) {
        readings.ranked.Prepare(0);
        return;
    }
    const LengthPlan& plan = plans_[static_cast<std::size_t>(frame.length)];
    const std::size_t count = plan.compiled.size();
    const std::span<FormatReading> standing = readings.ranked.Prepare(count);
    CompiledFormat::ReadEach(plan.compiled, frame, standing);
    std::array<std::size_t, 3> inGroup{};
    for (const FormatReading& reading : standing) {
        ++inGroup[static_cast<std::size_t>(reading.verdict)];
    }
    // Each reading's index goes straight to its rank: the groups in order,
    // standing order within each.
    std::array<std::size_t, 3> next{0, inGroup[0], inGroup[0] + inGroup[1]};
    for (std::size_t i = 0; i < count; ++i) {
        readings.ranked.Place(next[static_cast<std::size_t>(standing[i].verdict)]++, i);
    }
    readings.passing = inGroup[0];
    readings.unchecked = inGroup[1];
}

std::optional<std::size_t> FormatCatalogue::Probable(const Frame& frame) const {
    if (frame.length < 1 || frame.length > WidestFrameLength) {
        return std::nullopt;
    }
    // Standing order is rank order within the group of passing formats.
    FormatReading reading;
    for (const CompiledFormat& compiled : plans_[static_cast<std::size_t>(frame.length)].compiled) {
        compiled.Read(frame, reading);
        if (reading.verdict == Verdict::ChecksPass) {
            return compiled.Index();
        }
    }
    return std::nullopt;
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
            break;
        }
    }
    return reading;
}

} // namespace decoding

#pragma once

// What the twdecode fuzz targets check of every accepted read: that it reads
// back as the same frame in every form, and that what the three writers make
// of it is valid UTF-8, a TSV row of the header's width, and JSON that parses.

#include "FuzzChecks.h"
#include "ReadText.h"
#include "input/ReadParser.h"
#include "input/forms/CandidateOrder.h"
#include "output/ReportWriter.h"
#include "run/ReadReport.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <sys/mman.h>
#include <unistd.h>

namespace fuzzing {

// An independent check of UTF-8: code points decoded and their ranges held.
inline bool IsUtf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t length = lead < 0x80       ? 1
                             : lead >> 5 == 6  ? 2
                             : lead >> 4 == 14 ? 3
                             : lead >> 3 == 30 ? 4
                                               : 0;
        if (length == 0 || i + length > text.size()) {
            return false;
        }
        std::uint32_t point = length == 1 ? lead : lead & (0x7FU >> length);
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if (next >> 6 != 2) {
                return false;
            }
            point = point << 6 | (next & 0x3FU);
        }
        static constexpr std::uint32_t Smallest[] = {0, 0, 0x80, 0x800, 0x10000};
        if (point < Smallest[length] || point > 0x10FFFF || (point >= 0xD800 && point < 0xE000)) {
            return false;
        }
        i += length;
    }
    return true;
}

// A small JSON reader that only says whether a text is one JSON value.
class JsonCheck {
public:
    static bool Parses(std::string_view text) {
        JsonCheck check{text};
        return check.Value(0) && check.at_ == text.size();
    }

private:
    explicit JsonCheck(std::string_view text) : text_(text) {}

    bool Value(int depth) {
        if (at_ >= text_.size() || depth > 16) {
            return false;
        }
        switch (text_[at_]) {
        case '{':
            return Sequence('}', depth, true);
        case '[':
            return Sequence(']', depth, false);
        case '"':
            return String();
        case 't':
            return Word("true");
        case 'f':
            return Word("false");
        case 'n':
            return Word("null");
        default:
            return Number();
        }
    }
    bool Sequence(char close, int depth, bool keyed) {
        ++at_;
        if (Peek(close)) {
            ++at_;
            return true;
        }
        for (;;) {
            if (keyed && !(String() && Peek(':') && ++at_)) {
                return false;
            }
            if (!Value(depth + 1)) {
                return false;
            }
            if (Peek(close)) {
                ++at_;
                return true;
            }
            if (!Peek(',')) {
                return false;
            }
            ++at_;
        }
    }
    bool String() {
        if (!Peek('"')) {
            return false;
        }
        for (++at_; at_ < text_.size(); ++at_) {
            const auto c = static_cast<unsigned char>(text_[at_]);
            if (c == '"') {
                ++at_;
                return true;
            }
            if (c < 0x20) {
                return false;
            }
            if (c == '\\') {
                if (++at_ >= text_.size()) {
                    return false;
                }
                const char escaped = text_[at_];
                if (escaped == 'u') {
                    for (int k = 0; k < 4; ++k) {
                        if (++at_ >= text_.size() || !std::isxdigit(text_[at_])) {
                            return false;
                        }
                    }
                } else if (std::string_view("\"\\/bfnrt").find(escaped) == std::string_view::npos) {
                    return false;
                }
            }
        }
        return false;
    }
    bool Number() {
        const std::size_t start = at_;
        while (at_ < text_.size() && (std::isdigit(text_[at_]) || text_[at_] == '-')) {
            ++at_;
        }
        return at_ > start;
    }
    bool Word(std::string_view word) {
        if (text_.substr(at_, word.size()) != word) {
            return false;
        }
        at_ += word.size();
        return true;
    }
    bool Peek(char c) const { return at_ < text_.size() && text_[at_] == c; }

    std::string_view text_;
    std::size_t at_ = 0;
};

inline std::size_t Count(std::string_view text, char c) {
    std::size_t count = 0;
    for (const char x : text) {
        count += x == c ? 1 : 0;
    }
    return count;
}

// Writes one report with each writer into memory and checks each line.
inline void CheckWritten(const twdecode::ReadOrigin& origin,
                         const twdecode::WiegandReport& report) {
    using namespace twdecode;
    static const int memory = ::memfd_create("twdecode-fuzz", 0);
    struct Writing {
        OutputFormat format;
        bool allFormats; // --tous-formats: a TSV line per candidate format
    };
    for (const Writing writing :
         {Writing{OutputFormat::Text, false}, Writing{OutputFormat::Tsv, false},
          Writing{OutputFormat::Tsv, true}, Writing{OutputFormat::Json, false}}) {
        Require(::ftruncate(memory, 0) == 0 && ::lseek(memory, 0, SEEK_SET) == 0);
        {
            OutputBuffer out(memory);
            MakeWriter(writing.format, Job::Wiegand, out, true, writing.allFormats)
                ->Wiegand(origin, report);
            Require(out.Flush());
        }
        const off_t size = ::lseek(memory, 0, SEEK_CUR);
        std::string written(static_cast<std::size_t>(size), '\0');
        Require(::pread(memory, written.data(), written.size(), 0) == size);
        Require(IsUtf8(written) && !written.empty() && written.back() == '\n');
        if (writing.format == OutputFormat::Tsv) {
            const std::size_t headerEnd = written.find('\n');
            const std::string_view header(written.data(), headerEnd);
            std::string_view rows(written.data() + headerEnd + 1, written.size() - headerEnd - 1);
            const std::size_t expected =
                writing.allFormats ? std::max<std::size_t>(1, report.readings.ranked.size()) : 1;
            Require(Count(rows, '\n') == expected);
            while (!rows.empty()) {
                const std::size_t end = rows.find('\n');
                Require(Count(rows.substr(0, end), '\t') == Count(header, '\t'));
                rows.remove_prefix(end + 1);
            }
        }
        if (writing.format == OutputFormat::Json) {
            const std::string_view line(written.data(), written.size() - 1);
            Require(Count(line, '\n') == 0 && JsonCheck::Parses(line));
        }
    }
}

// The frame reads back as itself in every form that holds it.
inline void CheckReadsBack(const decoding::Frame& frame) {
    using namespace twdecode;
    Require(frame.length >= 1 && frame.length <= decoding::WidestFrameLength);
    Require((frame.bits & ~decoding::LowBits(frame.length)) == 0);
    for (const ReadForm form : {ReadForm::SevenBytes, ReadForm::Hex, ReadForm::Bits,
                                ReadForm::BareHex, ReadForm::ReaderHex}) {
        if (form == ReadForm::SevenBytes && frame.length > decoding::WidestSevenByteFrame) {
            continue;
        }
        const bool plainHex =
            form == ReadForm::BareHex || (form == ReadForm::ReaderHex && frame.length >= 37);
        // Without a length, a frame is found only where its checks pass; and
        // a value from 2^37 to 2^38 is what reader tools print under a header.
        if (plainHex && (forms::StrengthOf(frame) == forms::FrameStrength::NoneCorrect ||
                         (form == ReadForm::BareHex && frame.bits >> 37 == 1))) {
            continue;
        }
        // Digits alone are a decimal number: such a value is written with 0x.
        // A plain value of 0B and bits is bits: that form is left out there.
        std::string text = ReadText(frame, form);
        if (plainHex && text.starts_with("0B") &&
            text.find_first_not_of("01", 2) == std::string::npos) {
            continue;
        }
        if (text.find_first_not_of("0123456789") == std::string::npos) {
            text.insert(0, "0x");
        }
        CardRead again;
        std::string fault;
        Require(ParseLine(text, Job::Wiegand, again, fault) == LineKind::Read);
        bool found = again.frame == frame;
        for (const decoding::Frame& other : again.others.Frames()) {
            found = found || (plainHex && other == frame);
        }
        Require(found);
    }
}

// Every frame an accepted read stands for: read back, decoded and written.
inline void CheckRead(const twdecode::CardRead& read, std::string_view line) {
    using namespace twdecode;
    const auto inside = [&](std::string_view part) {
        return part.empty() || (part.data() >= line.data() &&
                                part.data() + part.size() <= line.data() + line.size());
    };
    Require(!read.input.empty() && inside(read.input) && inside(read.contextBefore) &&
            inside(read.contextAfter));
    const ReadOrigin origin{"fuzz\xFF\t", 1, read.input, read.contextBefore, read.contextAfter};
    const auto check = [&](const decoding::Frame& frame) {
        CheckReadsBack(frame);
        WiegandReport report = DecodeWiegand(frame, std::nullopt);
        report.bitsAfterFrame = read.bitsAfterFrame;
        report.parityComputed = read.parityComputed;
        CheckWritten(origin, report);
    };
    check(read.frame);
    for (const decoding::Frame& frame : read.others.Frames()) {
        check(frame);
    }
}

} // namespace fuzzing

#pragma once

#include "decoding/formats/CompiledFormat.h"
#include "decoding/formats/FormatDefinition.h"
#include "decoding/formats/FormatReading.h"
#include "decoding/formats/FormatRow.h"
#include "decoding/formats/StandardParities.h"
#include "decoding/frames/Frame.h"

#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace decoding {

// The card formats a run knows: the built-in table, then the site's own
// formats in the order they were added. Each length's formats are compiled
// and put in their standing order (the site's own first, then the common,
// then the stricter, then table order) when a format is added, so that
// reading a frame only checks and sorts into three groups.
class FormatCatalogue {
public:
    // The built-in formats, read and compiled at first use.
    static const FormatCatalogue& BuiltIn();

    // Adds a site's format (its origin set to the file it comes from).
    // Refuses, naming it, a name or alias that is already a name or alias of
    // another format, compared without regard to case.
    std::optional<RowFault> Add(FormatDefinition format);

    // Every format, in table order; a reading's `format` indexes this.
    std::span<const FormatDefinition> Formats() const { return formats_; }
    const FormatDefinition& Format(std::size_t index) const { return formats_[index]; }

    // The index of the format of that name or alias, without regard to case.
    std::optional<std::size_t> Find(std::string_view name) const;

    // The indexes of the formats of one length, in standing order.
    std::span<const std::size_t> FormatsOfLength(std::int32_t length) const;

    // Every format's index in standing order, whatever its length: for
    // listing the cards of several formats (encoding in all of them).
    std::span<const std::size_t> StandingOrder() const { return standing_; }
    // A format's place in that order: lower stands higher. Frames of
    // different lengths are weighed by their probable formats' places.
    std::size_t StandingOf(std::size_t format) const { return standingRank_[format]; }

    // Reads a frame with every format of its length and ranks the readings.
    // `readings` keeps its storage from one read to the next.
    void Read(const Frame& frame, FrameReadings& readings) const;

    // The probable format of a frame: the first of its length, in standing
    // order, whose checks pass; found without storage.
    std::optional<std::size_t> Probable(const Frame& frame) const;

    // Reads a frame with one format. A frame of another length is no frame
    // of the format: its reading has no fields and fails.
    FormatReading ReadWith(const Frame& frame, std::size_t format) const;

    // The standard parity of every length, built with the catalogue: what
    // a read is held to besides the formats, and what a decimal read's
    // parity bits are computed with.
    const StandardParities& Standard() const { return standard_; }

private:
    FormatCatalogue() = default;
    void SortByStanding(std::vector<std::size_t>& indexes) const;
    void RankStanding();
    void Plan(std::int32_t length);

    struct LengthPlan {
        std::vector<std::size_t> order;       // standing order
        std::vector<CompiledFormat> compiled; // in standing order
    };

    std::vector<FormatDefinition> formats_;
    std::vector<std::size_t> standing_;     // every format, kept in standing order
    std::vector<std::size_t> standingRank_; // each format's place in standing_
    std::vector<LengthPlan> plans_ = std::vector<LengthPlan>(WidestFrameLength + 1);
    StandardParities standard_;
};

} // namespace decoding

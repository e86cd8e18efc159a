#pragma once

#include "decoding/formats/FormatCatalogue.h"
#include "decoding/frames/AbaTrack2.h"
#include "input/InputReader.h"
#include "input/ReadParser.h"
#include "input/SearchHint.h"
#include "io/JobIo.h"
#include "jobs/CaptureRun.h"
#include "options/Options.h"
#include "output/ReportWriter.h"
#include "run/PinGathering.h"
#include "wire/TimingDiagram.h"

#include <string>

namespace twdecode {

// The decoding job (Wiegand or magnetic reads): every read of the inputs
// decoded and written, every bad one named. Returns the exit status.
int RunDecoding(const Options& options, const decoding::FormatCatalogue& catalogue, JobIo& io);

// Decodes reads one by one from arguments, files and standard input,
// writing every good read and naming every bad one on standard error. A bad
// read never stops the run; output that cannot be written does, at once.
class BatchRun final : public LineSink {
public:
    // Reads are decoded with the formats of `catalogue`, which must outlive
    // the run.
    BatchRun(const Options& options, const decoding::FormatCatalogue& catalogue,
             ReportWriter& writer, JobIo& io);

    // Whether a file named on the command line is a capture.
    static bool ReadsCapture(const Options& options);
    // The fault of --format-carte naming no format of the catalogue, empty
    // when the options are sound for it.
    static std::string UnknownFormat(const Options& options,
                                     const decoding::FormatCatalogue& catalogue);

    // Every input of the options, or standard input when there is none; then,
    // under --chercher, how many lines held no read.
    void All();

    void Line(std::string_view source, std::uint64_t lineNumber, std::string_view line) override;
    void Boundary() override;
    void Descriptor(std::string_view source, int fd);
    void File(std::string_view path);

    // 0 when every read decoded, 1 otherwise (a read, a file or the output
    // failed), 2 when a file looked like a capture and could not be read.
    int ExitStatus() const;

private:
    bool TakesFile(std::string_view path, int fd) override;
    void CaptureFrame(std::string_view path, const WireFrame& frame);
    void KeepWireFacts(const WireFrame& frame);
    void Draw(std::string_view path, const WireFrame& frame);
    void DrawTrack(std::string_view path, const WireFrame& frame, const decoding::AbaTrack2& track);
    void Draw(std::string_view path, const WireFrame& frame, std::span<const DiagramField> fields,
              const std::string& title);
    void WriteTrack(std::string_view path, const WireFrame& frame);
    decoding::AbaTrack2 WriteTrack(std::string_view path, std::uint64_t number,
                                   const std::string& heading, std::span<const std::uint8_t> bits,
                                   const WireFacts* wire = nullptr);
    void TrackLine(std::string_view source, std::uint64_t lineNumber, std::string_view line);
    void CaptureNote(std::string_view path, std::string_view line, CaptureRun::Note kind);
    // `frameRank`: the frame's rank among those the read stands for, 0 when
    // it stands for one.
    void WriteWiegand(const ReadOrigin& origin, const decoding::Frame& frame,
                      std::optional<std::size_t> builtFor, std::size_t frameRank = 0);
    bool SplitFor(std::int32_t length, std::optional<decoding::Split>& split);
    bool Decode(const decoding::Frame& frame, const std::optional<decoding::Split>& split);
    void Judge(const ReadOrigin& origin);
    void GatherKeys(std::string_view source, std::uint64_t lineNumber, std::string_view line,
                    LineKind kind);

    const Options& options_;
    const decoding::FormatCatalogue& catalogue_;
    std::optional<std::size_t> onlyFormat_; // --format-carte
    ReportWriter& writer_;
    JobIo& io_;
    InputReader inputs_;
    std::size_t faultsBefore_; // the faults said before the run
    ReadSettings settings_;
    SearchHint searchHint_;
    bool badCapture_ = false;   // a file that is no capture it can read
    bool unsoundTrack_ = false; // a magnetic track whose checks fail
    std::uint64_t captureFrame_ = 0;
    std::string captureInput_;
    WireFacts wireFacts_; // of the capture's frame being written
    bool drawn_ = false;  // --dessin draws one frame
    std::uint64_t linesWithoutRead_ = 0;
    CardRead read_;
    WiegandReport report_; // reused, so that a read allocates nothing
    // Key presses of consecutive lines, gathered into PINs; not when only
    // doubtful reads are shown, nor with one card format.
    bool gathersKeys_;
    PinGathering pins_;
    std::string fault_;
};

} // namespace twdecode

#include "jobs/BatchRun.h"

#include "capture/CaptureFormats.h"
#include "decoding/frames/AbaTrack2.h"
#include "decoding/frames/Wording.h"
#include "decoding/keypad/KeypadWords.h"
#include "input/LineTime.h"
#include "io/ExitStatus.h"
#include "platform/Files.h"
#include "text/BitRanges.h"
#include "text/Utf8Text.h"
#include "wire/TimingDiagram.h"
#include "wire/WireWords.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

namespace twdecode {

namespace {

// The split's fault for a read of `length` bits, empty when it fits.
std::string SplitMismatch(const SplitChoice& choice, std::int32_t length, std::int32_t dataBits) {
    std::string fault = "--partage " + std::to_string(choice.NBSC);
    const std::string read = " : une lecture de " + decoding::BitCount(length);
    if (choice.NBID) {
        return fault + "/" + std::to_string(*choice.NBID) + read + " a " +
               decoding::BitCount(dataBits) + " de données entre ses bits de parité, pas " +
               std::to_string(choice.NBSC + *choice.NBID);
    }
    return fault + read + " n'a que " + decoding::BitCount(dataBits) +
           " de données entre ses bits de parité";
}

} // namespace

int RunDecoding(const Options& options, const decoding::FormatCatalogue& catalogue, JobIo& io) {
    if (const std::string fault = BatchRun::UnknownFormat(options, catalogue); !fault.empty()) {
        io.errors.UsageFault(fault);
        return UsageFault;
    }
    const auto writer = MakeWriter(options.format, options.job, io.out, io.colour,
                                   options.allFormats, options.printed.has_value(),
                                   options.format == OutputFormat::Tsv &&
                                       (options.track2 || BatchRun::ReadsCapture(options)));
    BatchRun run(options, catalogue, *writer, io);
    run.All();
    return run.ExitStatus();
}

BatchRun::BatchRun(const Options& options, const decoding::FormatCatalogue& catalogue,
                   ReportWriter& writer, JobIo& io)
    : options_(options), catalogue_(catalogue), writer_(writer), io_(io), inputs_(io, *this),
      faultsBefore_(io.errors.Faults()), settings_(ReadSettingsOf(options)),
      gathersKeys_(options.job == Job::Wiegand && !options.errorsOnly && !options.onlyFormat),
      pins_(options.keypadPauseMilliseconds, [this](const GatheredPin& pin) { writer_.Pin(pin); }) {
    settings_.catalogue = &catalogue;
    // Room for the length with the most formats, once: no read allocates.
    std::size_t mostFormats = 0;
    for (std::int32_t length = 1; length <= decoding::WidestFrameLength; ++length) {
        mostFormats = std::max(mostFormats, catalogue.FormatsOfLength(length).size());
    }
    report_.readings.ranked.Reserve(mostFormats);
    if (options.onlyFormat) {
        onlyFormat_ = catalogue.Find(*options.onlyFormat);
    }
}

// Whether a file named on the command line is a capture, for the table's
// header to have the wire's columns: only those files' first bytes are read.
bool BatchRun::ReadsCapture(const Options& options) {
    for (const CommandInput& input : options.inputs) {
        if (input.kind != CommandInput::Kind::File || input.text == "-") {
            continue;
        }
        const int fd = platform::OpenForReading(std::string(input.text));
        if (fd < 0) {
            continue;
        }
        std::array<char, CaptureHeadSize> buffer;
        struct stat status {};
        const bool capture =
            ::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) &&
            RecognisedCapture(std::string_view(buffer.data(), CaptureRun::Head(fd, buffer)));
        ::close(fd);
        if (capture) {
            return true;
        }
    }
    return false;
}

std::string BatchRun::UnknownFormat(const Options& options,
                                    const decoding::FormatCatalogue& catalogue) {
    if (!options.onlyFormat || catalogue.Find(*options.onlyFormat)) {
        return {};
    }
    return "--format-carte " + EscapedUtf8(*options.onlyFormat) +
           " : format inconnu ; « twdecode --liste-formats » les donne tous";
}

void BatchRun::All() {
    inputs_.All(options_.inputs, settings_.job == Job::Magnetic
                                     ? "une lecture par ligne, par exemple 67.33.9.135.101.67.33"
                                     : "une lecture par ligne, par exemple 26:2F623AE");
    pins_.End();
    if (linesWithoutRead_ > 0 && !io_.out.Failed()) {
        io_.out.Flush();
        io_.errors.Tell(std::to_string(linesWithoutRead_) +
                        (linesWithoutRead_ == 1 ? " ligne sans lecture" : " lignes sans lecture"));
    }
}

// The keys of the lines before a file, and of a file's last lines, make a
// PIN of their own.
void BatchRun::Boundary() {
    pins_.End();
}

// Keys of consecutive lines make a PIN: a key frame adds its key ('?' for
// one that is no key), a card read ends the PIN before it is shown, and any
// other line may end it. The time of a line is looked for only while keys
// are gathered.
void BatchRun::GatherKeys(std::string_view source, std::uint64_t lineNumber, std::string_view line,
                          LineKind kind) {
    const bool keyRead = kind == LineKind::Read && decoding::IsKeyLength(read_.frame.length);
    if (keyRead) {
        const char key = decoding::ReadKey(read_.frame)->Key().value_or('?');
        pins_.Key(source, lineNumber, key, TimeOfLine(line));
    } else if (kind == LineKind::Read) {
        pins_.CardRead();
    } else {
        pins_.LineWithoutKey(TimeOfLine(line));
    }
}

// The split the options ask for, fitted to this read's length; false when
// it cannot fit, so that parity bits are never read as data.
bool BatchRun::SplitFor(std::int32_t length, std::optional<decoding::Split>& split) {
    if (!options_.split) {
        split.reset();
        return true;
    }
    const SplitChoice& choice = *options_.split;
    const std::int32_t dataBits = std::max(0, length - 2);
    const std::int32_t cardBits = choice.NBID.value_or(dataBits - choice.NBSC);
    if (choice.NBSC < 0 || cardBits < 0 || choice.NBSC + cardBits != dataBits) {
        fault_ = SplitMismatch(choice, length, dataBits);
        return false;
    }
    split = decoding::Split{choice.NBSC, cardBits};
    return true;
}

// Decodes with every format of the frame's length, or with the one of
// --format-carte; false, with the fault, for a read that format cannot hold.
bool BatchRun::Decode(const decoding::Frame& frame, const std::optional<decoding::Split>& split) {
    if (!options_.onlyFormat) {
        DecodeWiegand(catalogue_, frame, split, report_);
        return true;
    }
    if (!onlyFormat_) {
        fault_ = UnknownFormat(options_, catalogue_);
        return false;
    }
    const decoding::FormatDefinition& format = catalogue_.Format(*onlyFormat_);
    if (format.length != frame.length) {
        fault_ = "une lecture de " + decoding::BitCount(frame.length) + " n'est pas du format " +
                 format.name + ", de " + decoding::BitCount(format.length);
        return false;
    }
    DecodeWiegandWith(catalogue_, *onlyFormat_, frame, split, report_);
    return true;
}

// Under --verifier (and --erreurs-seulement), a read no format reads with
// its checks passed and whose standard parity is wrong is named as bad.
void BatchRun::Judge(const ReadOrigin& origin) {
    if (report_.key) {
        fault_ = "lecture douteuse : touche de clavier ";
        decoding::AppendKeyText(fault_, *report_.key);
        io_.errors.Fault(origin.source, origin.line, fault_);
        return;
    }
    fault_ = "lecture douteuse : aucun format probable et parité standard incorrecte (";
    fault_ += BitRangesText(WrongBitRuns(report_.parity));
    fault_ += ")";
    io_.errors.Fault(origin.source, origin.line, fault_);
}

void BatchRun::WriteWiegand(const ReadOrigin& origin, const decoding::Frame& frame,
                            std::optional<std::size_t> builtFor, std::size_t frameRank) {
    std::optional<decoding::Split> split;
    if (!SplitFor(frame.length, split) || !Decode(frame, split)) {
        io_.errors.Fault(origin.source, origin.line, fault_);
        return;
    }
    report_.bitsAfterFrame = read_.bitsAfterFrame;
    report_.parityComputed = read_.parityComputed;
    report_.builtFor = builtFor;
    if (builtFor) {
        report_.readings.Lead(*builtFor);
    }
    report_.frameRank = frameRank;
    if (read_.other.kind != OtherDataKind::None) {
        report_.other = read_.other;
        HoldAsPossible(report_);
    }
    if (options_.printed) {
        decoding::PrintedContext context = options_.printedContext;
        context.parityComputed = read_.parityComputed;
        report_.printed =
            PrintedReport{options_.printedText, *options_.printed,
                          decoding::MatchPrinted(catalogue_, frame, *options_.printed, context),
                          &options_.printedContext.others};
    }
    const bool judged = options_.verify || options_.errorsOnly;
    const bool bad = judged && report_.Doubtful();
    if (options_.errorsOnly && !bad) {
        return;
    }
    writer_.Wiegand(origin, report_);
    if (bad) {
        Judge(origin);
    }
}

void BatchRun::Line(std::string_view source, std::uint64_t lineNumber, std::string_view line) {
    if (options_.track2) {
        TrackLine(source, lineNumber, line);
        return;
    }
    const LineKind kind = ParseLine(line, settings_, read_, fault_);
    // A card read ends the PIN before it; a key read adds to it once shown.
    const bool keyRead = kind == LineKind::Read && decoding::IsKeyLength(read_.frame.length);
    if (gathersKeys_ && !keyRead && pins_.Pending()) {
        GatherKeys(source, lineNumber, line, kind);
    }
    switch (kind) {
    case LineKind::Skipped:
        return;
    case LineKind::NoRead:
        ++linesWithoutRead_;
        return;
    case LineKind::Invalid:
        searchHint_.AddTo(fault_, line, settings_);
        io_.errors.Fault(source, lineNumber, fault_);
        return;
    case LineKind::Read:
        break;
    }
    const ReadOrigin origin{source, lineNumber, read_.input, read_.contextBefore,
                            read_.contextAfter};
    if (settings_.job == Job::Magnetic) {
        writer_.Magnetic(origin, DecodeMagnetic(read_.bytes));
        return;
    }
    // With one format, of the lengths a value may have only that format's,
    // and of the frames built for several formats the one built for it.
    if (onlyFormat_) {
        const std::int32_t length = catalogue_.Format(*onlyFormat_).length;
        for (std::size_t i = 0; i < read_.others.Count(); ++i) {
            const decoding::Frame& frame = read_.others.Frames()[i];
            if ((frame.length == length && read_.frame.length != length) ||
                (read_.others.BuiltFor(i) == onlyFormat_ && read_.builtFor != onlyFormat_)) {
                read_.frame = frame;
                read_.builtFor = read_.others.BuiltFor(i);
            }
        }
        WriteWiegand(origin, read_.frame, read_.builtFor);
        return;
    }
    // A value that fits several lengths, or several formats, gives each
    // likely frame in turn, each with its rank.
    const bool several = read_.others.Count() > 0;
    WriteWiegand(origin, read_.frame, read_.builtFor, several ? 1 : 0);
    for (std::size_t i = 0; i < read_.others.Count(); ++i) {
        WriteWiegand(origin, read_.others.Frames()[i], read_.others.BuiltFor(i), i + 2);
    }
    if (gathersKeys_ && keyRead) {
        GatherKeys(source, lineNumber, line, kind);
    }
}

void BatchRun::Descriptor(std::string_view source, int fd) {
    inputs_.Descriptor(source, fd);
}

void BatchRun::File(std::string_view path) {
    inputs_.File(path);
}

// A file whose content is a capture is read as one, whatever its name; any
// other is a list of reads, read from its start again. Only a file on disk
// can be read twice: a pipe is always a list of reads.
bool BatchRun::TakesFile(std::string_view path, int fd) {
    struct stat status {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        return false;
    }
    // On the stack: a list of reads allocates nothing for this look.
    std::array<char, CaptureHeadSize> buffer;
    const std::string_view head(buffer.data(), CaptureRun::Head(fd, buffer));
    const CaptureFormat* format = RecognisedCapture(head);
    const bool binary = head.find('\0') != std::string_view::npos && !StartsAsUtf16(head);
    if (format == nullptr && !binary) {
        ::lseek(fd, 0, SEEK_SET);
        return false;
    }
    if (format == nullptr) {
        badCapture_ = true;
        io_.errors.Fault(
            path, 0,
            "ni une capture connue (session sigrok .sr, VCD, CSV, Flipper .wgn) ni un texte de "
            "lectures");
        return true;
    }
    pins_.End();
    CaptureRun run(
        options_.wire, *format,
        {[&](const WireFrame& frame) { CaptureFrame(path, frame); },
         [&](std::string_view line, CaptureRun::Note kind) { CaptureNote(path, line, kind); }});
    if (!run.Read(fd, head)) {
        badCapture_ = true;
        io_.errors.Fault(path, 0, run.Fault());
    }
    pins_.End();
    return true;
}

// A frame of the capture is a read like any other, named by its number and
// its time in the capture.
void BatchRun::CaptureFrame(std::string_view path, const WireFrame& frame) {
    captureFrame_ = frame.number;
    if (frame.clockAndData) {
        WriteTrack(path, frame);
        return;
    }
    if (frame.bitCount > decoding::WidestFrameLength) {
        return;
    }
    read_ = CardRead{};
    read_.frame = frame.frame;
    captureInput_ = "trame à " + CaptureTimeText(frame.start);
    KeepWireFacts(frame);
    ReadOrigin origin{path, frame.number, captureInput_};
    origin.wire = &wireFacts_;
    const std::int64_t milliseconds = frame.start / 1'000'000;
    const bool keyRead = decoding::IsKeyLength(frame.frame.length);
    if (gathersKeys_ && !keyRead && pins_.Pending()) {
        pins_.CardRead();
    }
    WriteWiegand(origin, frame.frame, std::nullopt);
    if (options_.drawing && !drawn_) {
        Draw(path, frame);
    }
    if (gathersKeys_ && keyRead) {
        const char key = decoding::ReadKey(frame.frame)->Key().value_or('?');
        pins_.Key(path, frame.number, key, milliseconds);
    }
}

void BatchRun::KeepWireFacts(const WireFrame& frame) {
    const auto range = [](const Spread& spread) {
        return WireFacts::Range{spread.min, spread.median, spread.max, spread.count > 0};
    };
    wireFacts_.time = frame.start;
    wireFacts_.widths = range(frame.widths);
    wireFacts_.intervals = range(frame.intervals);
    wireFacts_.duration = frame.end - frame.start;
    wireFacts_.checked = true;
    wireFacts_.withinLimits = WithinLimits(frame, options_.wire.limits);
    wireFacts_.faults = FrameFaults(frame, options_.wire.limits);
}

// --piste2: each line is a track's bits as 0b…, first sent first.
void BatchRun::TrackLine(std::string_view source, std::uint64_t lineNumber, std::string_view line) {
    const std::string_view text = decoding::Trimmed(line);
    if (text.empty()) {
        return;
    }
    std::vector<std::uint8_t> bits;
    const bool written = text.starts_with("0b") && text.size() > 2 &&
                         text.find_first_not_of("01", 2) == std::string_view::npos;
    if (!written) {
        io_.errors.Fault(source, lineNumber,
                         "--piste2 : attendu les bits de la piste, comme 0b0000011010…, pas « " +
                             EscapedUtf8(text.substr(0, 40)) + " »");
        return;
    }
    for (const char bit : text.substr(2)) {
        bits.push_back(bit == '1' ? 1 : 0);
    }
    WriteTrack(source, lineNumber, std::string(text.substr(0, 40)) + (text.size() > 40 ? "…" : ""),
               bits);
}

// A clock-and-data frame read as magnetic track 2, with each check: in
// text under its heading; otherwise on standard error.
void BatchRun::WriteTrack(std::string_view path, const WireFrame& frame) {
    KeepWireFacts(frame);
    wireFacts_.checked = false;
    wireFacts_.faults.clear();
    const decoding::AbaTrack2 track =
        WriteTrack(path, frame.number, "trame à " + CaptureTimeText(frame.start), frame.trackBits,
                   &wireFacts_);
    if (options_.drawing && !drawn_ && track.found) {
        DrawTrack(path, frame, track);
    }
}

decoding::AbaTrack2 BatchRun::WriteTrack(std::string_view path, std::uint64_t number,
                                         const std::string& heading,
                                         std::span<const std::uint8_t> bits,
                                         const WireFacts* wire) {
    decoding::AbaTrack2 track = decoding::ReadAbaTrack2(bits);
    if (!track.found) {
        io_.errors.Fault(path, number,
                         heading + " : pas de piste 2 : aucune sentinelle de début dans les " +
                             std::to_string(bits.size()) + " bits");
        return track;
    }
    std::string checks = track.parityErrors == 0
                             ? "parité correcte"
                             : "parité incorrecte : " + std::to_string(track.parityErrors) +
                                   (track.parityErrors == 1 ? " caractère, " : " caractères, ") +
                                   "le premier le " + std::to_string(track.firstParityError) + "e";
    checks += !track.ended        ? ", sentinelle de fin manquante"
              : !track.lrcPresent ? ", LRC manquant"
              : track.lrcCorrect  ? ", LRC correct"
                                  : ", LRC incorrect";
    if (track.reversed) {
        checks += ", carte passée à l'envers (bits lus de la fin)";
    }
    if (track.inverted) {
        checks += ", données inversées";
    }
    const bool sound = track.ended && track.parityErrors == 0 && track.lrcCorrect;
    if (options_.format != OutputFormat::Text) {
        io_.errors.Tell(path, number,
                        heading + " : piste 2 " + track.characters + " (" + checks + ")");
        ReadOrigin origin{path, number, heading};
        origin.wire = wire;
        writer_.Track(origin, TrackFacts{track.characters, track.Content(), checks, sound});
    } else {
        io_.out.Put(EscapedUtf8(path));
        io_.out.Put(":" + std::to_string(number) + "  " + heading + "\n");
        io_.out.Put("  Piste 2              " + track.characters + "\n");
        io_.out.Put("  Contenu de la piste  " + track.Content() + "\n");
        io_.out.Put("  Contrôles            " + checks + "\n");
    }
    if (!sound) {
        unsoundTrack_ = true;
    }
    return track;
}

// --dessin: the first frame, with the fields of its likeliest format.
void BatchRun::Draw(std::string_view path, const WireFrame& frame) {
    std::vector<DiagramField> fields;
    std::string title = std::string(path) + ", trame " + std::to_string(frame.number);
    if (const decoding::FormatReading* reading = report_.Likeliest()) {
        const decoding::FormatDefinition& format = report_.FormatOf(*reading);
        title += ", " + format.name;
        for (const decoding::FieldKind kind : decoding::AllFieldKinds) {
            std::string label(decoding::FieldLabel(kind));
            if (reading->Field(kind)) {
                label += " " + std::to_string(*reading->Field(kind));
            }
            for (const decoding::PositionSpan& span : format.Field(kind).positions) {
                fields.push_back({label, span.first, span.last});
            }
        }
    }
    Draw(path, frame, fields, title);
}

// A track's characters, each over its five bits: from the first bit that
// is a 1 as the track reads (a reversed swipe from the last, an inverted
// one counting zeros), the LRC after the end sentinel.
void BatchRun::DrawTrack(std::string_view path, const WireFrame& frame,
                         const decoding::AbaTrack2& track) {
    const auto count = static_cast<std::int32_t>(frame.trackBits.size());
    const auto bitAt = [&](std::int32_t i) {
        const std::int32_t sent = track.reversed ? count - 1 - i : i;
        return (frame.trackBits[static_cast<std::size_t>(sent)] != 0) != track.inverted;
    };
    std::int32_t start = 0;
    while (start < count && !bitAt(start)) {
        ++start;
    }
    std::vector<DiagramField> fields;
    const std::size_t marked = track.characters.size() + (track.lrcPresent ? 1 : 0);
    for (std::size_t i = 0; i < marked; ++i) {
        const std::int32_t first = start + static_cast<std::int32_t>(5 * i);
        if (first + 4 >= count) {
            break;
        }
        const std::string label =
            i < track.characters.size() ? std::string(1, track.characters[i]) : "LRC";
        // Positions as sent, from 1.
        const std::int32_t a = track.reversed ? count - (first + 4) : first + 1;
        fields.push_back({label, a, a + 4});
    }
    Draw(path, frame, fields,
         std::string(path) + ", trame " + std::to_string(frame.number) + ", piste 2");
}

void BatchRun::Draw(std::string_view path, const WireFrame& frame,
                    std::span<const DiagramField> fields, const std::string& title) {
    drawn_ = true;
    const std::string name(*options_.drawing);
    std::ofstream file(name, std::ios::binary);
    file << TimingDiagramSvg(frame, fields, title);
    file.close();
    if (!file) {
        io_.errors.Fault(*options_.drawing, 0, "--dessin : écriture impossible");
        return;
    }
    CaptureNote(path, "dessin de la trame " + std::to_string(frame.number) + " : " + name,
                CaptureRun::Note::Capture);
}

// What the wire says: under the frame's report in text; otherwise, so that
// TSV and JSON stay one record per line, its faults on standard error.
void BatchRun::CaptureNote(std::string_view path, std::string_view line, CaptureRun::Note kind) {
    using Note = CaptureRun::Note;
    const bool ofFrame = kind == Note::FrameMeasure || kind == Note::FrameFault;
    if (options_.format != OutputFormat::Text) {
        if (kind != Note::FrameMeasure) {
            io_.errors.Tell(path, ofFrame ? captureFrame_ : 0, line);
        }
        return;
    }
    if (ofFrame) {
        io_.out.Put(kind == Note::FrameMeasure ? "  Fil                  "
                                               : "  Défaut du fil        ");
    } else {
        io_.out.Put(EscapedUtf8(path));
        io_.out.Put(kind == Note::Capture ? " : " : " : défaut du fil : ");
    }
    io_.out.Put(line);
    io_.out.Put('\n');
}

int BatchRun::ExitStatus() const {
    if (badCapture_) {
        return UnreadableCapture;
    }
    return unsoundTrack_ || io_.errors.Faults() > faultsBefore_ ? SomeFailed : AllDecoded;
}

} // namespace twdecode

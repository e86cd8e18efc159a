#include "jobs/OsdpRun.h"

#include "decoding/osdp/CardData.h"
#include "decoding/osdp/DataWords.h"
#include "io/ExitStatus.h"
#include "osdp/HexBytes.h"
#include "osdp/PcapRecords.h"
#include "platform/Aes.h"
#include "platform/Files.h"
#include "platform/SerialPort.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <unistd.h>

namespace twdecode {

namespace osdp = decoding::osdp;

namespace {

std::string_view Trimmed(std::string_view line) {
    const std::size_t first = line.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) {
        return {};
    }
    return line.substr(first, line.find_last_not_of(" \t\r") + 1 - first);
}

// A key as written: 32 hex digits, spaces, dashes and colons between them
// allowed; or "defaut" for the installation key.
std::optional<platform::AesBlock> ReadKey(std::string_view text) {
    text = Trimmed(text);
    if (text == "defaut") {
        return SecureChannel::InstallationKey();
    }
    platform::AesBlock key{};
    std::size_t digits = 0;
    for (const char c : text) {
        if (c == ' ' || c == '-' || c == ':') {
            continue;
        }
        const int value = c >= '0' && c <= '9'   ? c - '0'
                          : c >= 'a' && c <= 'f' ? c - 'a' + 10
                          : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                                 : -1;
        if (value < 0 || digits >= key.size() * 2) {
            return std::nullopt;
        }
        key[digits / 2] = static_cast<std::uint8_t>(key[digits / 2] << 4 | value);
        ++digits;
    }
    if (digits != key.size() * 2) {
        return std::nullopt;
    }
    return key;
}

// The first line of a key file, at most a short line's bytes.
bool ReadKeyFile(std::string_view path, std::string& text) {
    const int fd = platform::OpenForReading(std::string(path));
    if (fd < 0) {
        return false;
    }
    std::array<char, 256> buffer{};
    const ssize_t count = ::read(fd, buffer.data(), buffer.size());
    ::close(fd);
    if (count < 0) {
        return false;
    }
    text.assign(buffer.data(), static_cast<std::size_t>(count));
    text = text.substr(0, text.find_first_of("\r\n"));
    buffer.fill(0);
    return true;
}

} // namespace

int RunOsdp(const Options& options, const decoding::FormatCatalogue& catalogue, JobIo& io) {
    OsdpRun run(options, catalogue, io);
    run.All();
    return run.ExitStatus();
}

OsdpRun::OsdpRun(const Options& options, const decoding::FormatCatalogue& catalogue, JobIo& io)
    : options_(options), catalogue_(catalogue), io_(io), inputs_(io, *this),
      writer_(MakePacketWriter(options.format, io.out, io.colour)),
      faultsBefore_(io.errors.Faults()),
      pins_(options.keypadPauseMilliseconds, [this](const GatheredPin& pin) {
          ++summary_.pins;
          if (!options_.errorsOnly) {
              writer_->Pin(pin);
          }
      }) {
    std::size_t mostFormats = 0;
    for (std::int32_t length = 1; length <= decoding::WidestFrameLength; ++length) {
        mostFormats = std::max(mostFormats, catalogue.FormatsOfLength(length).size());
    }
    read_.readings.ranked.Reserve(mostFormats);
    keyFault_ = !TakeKey();
}

constexpr std::string_view Invitation =
    "un paquet OSDP par ligne, par exemple FF 53 00 08 00 04 60 EB AA";

// The key of --cle-osdp, --cle-osdp-fichier or TW_CLE_OSDP, in that order,
// if any; a key that cannot be read is named without a byte of it.
bool OsdpRun::TakeKey() {
    std::string text;
    std::string_view given = "--cle-osdp";
    if (options_.osdpKey) {
        text = *options_.osdpKey;
    } else if (options_.osdpKeyFile) {
        given = "--cle-osdp-fichier";
        if (!ReadKeyFile(*options_.osdpKeyFile, text)) {
            io_.errors.Fault("--cle-osdp-fichier " + std::string(*options_.osdpKeyFile) +
                             " : lecture impossible");
            return false;
        }
    } else if (const char* variable = std::getenv("TW_CLE_OSDP")) {
        given = "TW_CLE_OSDP";
        text = variable;
    } else {
        return true;
    }
    const std::optional<platform::AesBlock> key = ReadKey(text);
    std::fill(text.begin(), text.end(), '\0');
    if (!key) {
        io_.errors.Fault(std::string(given) +
                         " : clé OSDP illisible, 32 chiffres hexadécimaux ou defaut attendus");
        return false;
    }
    channel_.emplace(*key);
    return true;
}

void OsdpRun::All() {
    if (keyFault_) {
        return;
    }
    if (options_.port) {
        Live(*options_.port);
        return;
    }
    if (options_.inputs.empty()) {
        inputs_.All({}, Invitation);
    }
    for (const CommandInput& input : options_.inputs) {
        if (io_.out.Failed()) {
            break;
        }
        Input(input);
    }
    EndTrace();
}

// A file is a pcap capture or lines, told by its first bytes; everything
// else goes to the reader of lines.
void OsdpRun::Input(const CommandInput& input) {
    if (input.kind == CommandInput::Kind::File && input.text != "-") {
        const int fd = platform::OpenForReading(std::string(input.text));
        std::array<std::uint8_t, 4> start{};
        const bool pcap = fd >= 0 && ::read(fd, start.data(), start.size()) == 4 &&
                          PcapRecords::LooksLikePcap(start);
        if (fd >= 0) {
            ::close(fd);
        }
        if (pcap) {
            Boundary();
            const int again = platform::OpenForReading(std::string(input.text));
            if (again >= 0) {
                Pcap(input.text, again);
                ::close(again);
            }
            return;
        }
    }
    inputs_.All({&input, 1}, Invitation);
}

// A live bus: each packet written as soon as it is whole, the noise
// between packets named, until the port is gone.
void OsdpRun::Live(std::string_view port) {
    platform::SerialPort serial;
    if (!serial.Open(std::string(port), options_.baud, fault_)) {
        io_.errors.Fault("--port " + std::string(port) + " : " + fault_);
        return;
    }
    source_ = port;
    std::array<std::uint8_t, 4096> buffer{};
    while (!io_.out.Failed()) {
        const std::size_t count = serial.Read(buffer.data(), buffer.size());
        if (count == 0) {
            break;
        }
        dayMilliseconds_ = platform::DayMillisecondsNow();
        SetTraceTime(entry_, *dayMilliseconds_ / 1000, *dayMilliseconds_ % 1000 * 1000000);
        time_ = entry_.time;
        stream_.Append({buffer.data(), count});
        Pieces(source_, summary_.packets + 1, false);
        io_.out.Flush();
    }
    Pieces(source_, summary_.packets + 1, true);
    EndTrace();
}

// Each record of a capture is a packet; its number stands for the line.
void OsdpRun::Pcap(std::string_view path, int fd) {
    source_ = path;
    PcapRecords records(fd);
    if (!records.Start(fault_)) {
        Malformed(path, 0, fault_);
        return;
    }
    std::int64_t seconds = 0;
    std::int64_t nanoseconds = 0;
    for (std::uint64_t number = 1; !io_.out.Failed(); ++number) {
        switch (records.Next(bytes_, seconds, nanoseconds, fault_)) {
        case PcapRecords::Status::End:
            EndTrace();
            return;
        case PcapRecords::Status::Fault:
            Malformed(path, number, fault_);
            EndTrace();
            return;
        case PcapRecords::Status::Record:
            break;
        }
        SetTraceTime(entry_, seconds, nanoseconds);
        time_ = entry_.time;
        dayMilliseconds_ = entry_.dayMilliseconds;
        stream_.Clear();
        stream_.Append(bytes_);
        Pieces(path, number, true);
    }
}

void OsdpRun::Boundary() {
    EndTrace();
}

// The summary of the trace just read, if it held any packet.
void OsdpRun::EndTrace() {
    pins_.End();
    if (summary_.packets > 0 || summary_.checkErrors > 0) {
        summary_.source = source_;
        if (writer_->WritesSummary()) {
            writer_->Summary(summary_);
        } else if (!io_.out.Failed()) {
            io_.out.Flush();
            io_.errors.Tell(std::string(source_) + " : " + SummaryWords(summary_));
        }
    }
    summary_ = TraceSummary{};
    sequences_.Clear();
    stream_.Clear();
    if (channel_) {
        channel_->Clear();
    }
}

void OsdpRun::Malformed(std::string_view source, std::uint64_t lineNumber,
                        const std::string& fault) {
    ++summary_.checkErrors;
    io_.errors.Fault(source, lineNumber, fault);
}

void OsdpRun::Line(std::string_view source, std::uint64_t lineNumber, std::string_view line) {
    if (source_ != source) {
        source_ = source;
    }
    line = Trimmed(line);
    if (line.empty() || line.front() == '#') {
        return;
    }
    time_.clear();
    dayMilliseconds_.reset();
    if (LooksLikeTraceEntry(line)) {
        if (!ReadTraceEntry(line, entry_, fault_)) {
            Malformed(source, lineNumber, fault_);
            return;
        }
        time_ = entry_.time;
        dayMilliseconds_ = entry_.dayMilliseconds;
        stream_.Clear();
        stream_.Append(entry_.bytes);
    } else {
        if (!ReadHexBytes(line, bytes_, fault_)) {
            Malformed(source, lineNumber, fault_);
            return;
        }
        stream_.Clear();
        stream_.Append(bytes_);
    }
    Pieces(source, lineNumber, true);
}

void OsdpRun::Bytes(std::string_view source, std::span<const std::uint8_t> bytes, bool final,
                    std::string_view time) {
    source_ = source;
    time_ = time;
    dayMilliseconds_.reset();
    stream_.Append(bytes);
    Pieces(source, 0, final);
}

void OsdpRun::Pieces(std::string_view source, std::uint64_t lineNumber, bool final) {
    std::span<const std::uint8_t> piece;
    for (;;) {
        switch (stream_.Next(piece, final)) {
        case PacketStream::Piece::NeedMore:
            return;
        case PacketStream::Piece::Noise:
            fault_ = std::to_string(piece.size()) + (piece.size() == 1
                                                         ? " octet hors paquet ignoré : "
                                                         : " octets hors paquet ignorés : ");
            osdp::AppendHexBytes(fault_, piece.first(std::min<std::size_t>(piece.size(), 16)));
            if (piece.size() > 16) {
                fault_ += " …";
            }
            Malformed(source, lineNumber, fault_);
            break;
        case PacketStream::Piece::Truncated:
        case PacketStream::Piece::Packet:
            OnePacket(source, lineNumber, piece);
            break;
        }
    }
}

// With the reader's key: the key exchange followed, each secure message's
// MAC chained, encrypted data deciphered into what the packet says.
void OsdpRun::Secure(const osdp::Packet& packet, std::span<const std::uint8_t> bytes,
                     std::uint64_t lineNumber) {
    if (!channel_ || !packet.secure) {
        return;
    }
    const std::size_t som = static_cast<std::size_t>(
        std::find(bytes.begin(), bytes.end(), osdp::StartOfMessage) - bytes.begin());
    const std::uint8_t* signedEnd = packet.mac.empty() ? bytes.data() : packet.mac.data();
    const std::span<const std::uint8_t> signedBytes =
        signedEnd > bytes.data() + som
            ? bytes.subspan(som, static_cast<std::size_t>(signedEnd - (bytes.data() + som)))
            : std::span<const std::uint8_t>();
    switch (channel_->Follow(packet, signedBytes, clear_)) {
    case SecureChannel::Step::WrongKey:
        io_.errors.Fault(report_.source, lineNumber,
                         "clé OSDP incorrecte : le cryptogramme du lecteur ne correspond pas");
        break;
    case SecureChannel::Step::NoCipher:
        io_.errors.Fault(report_.source, lineNumber,
                         "canal sécurisé non déchiffré : " + std::string(platform::AesMissing()));
        break;
    case SecureChannel::Step::WrongMac:
        report_.words += report_.words.empty() ? "" : ", ";
        report_.words += "MAC inattendu : la suite du canal n'est pas déchiffrée";
        break;
    case SecureChannel::Step::Decrypted:
        clearPacket_ = packet;
        clearPacket_.secure = false;
        clearPacket_.data = clear_;
        content_ = &clearPacket_;
        report_.words = "déchiffré : ";
        osdp::AppendDataWords(report_.words, clearPacket_);
        break;
    case SecureChannel::Step::None:
    case SecureChannel::Step::KeyExchange:
    case SecureChannel::Step::Followed:
        break;
    }
}

// The card data of a reply: an osdp_RAW decoded as a read of exactly its
// bit count, the keys of an osdp_KEYPAD gathered into a PIN.
void OsdpRun::CardData(const osdp::Packet& packet) {
    if (!packet.reply || packet.Encrypted()) {
        return;
    }
    if (packet.code == osdp::code::Raw) {
        const auto card = osdp::ReadRawCard(packet.data);
        if (!card || !card->frame) {
            return;
        }
        ++summary_.cards;
        pins_.CardRead();
        DecodeWiegand(catalogue_, *card->frame, std::nullopt, read_);
        report_.read = &read_;
        report_.readText = std::to_string(card->frame->length) + ":";
        constexpr char Digits[] = "0123456789ABCDEF";
        for (std::int32_t shift = (card->frame->length - 1) / 4 * 4; shift >= 0; shift -= 4) {
            report_.readText += Digits[(card->frame->bits >> shift) & 0xFU];
        }
        return;
    }
    if (packet.code == osdp::code::Keypad) {
        const auto keys = osdp::ReadKeypadKeys(packet.data);
        if (!keys) {
            return;
        }
        for (std::size_t i = 0; i < keys->keys.size(); ++i) {
            if (i > 0) {
                report_.keys += ' ';
            }
            osdp::AppendKeyName(report_.keys, keys->keys[i]);
        }
        return;
    }
}

void OsdpRun::OnePacket(std::string_view source, std::uint64_t lineNumber,
                        std::span<const std::uint8_t> bytes) {
    const osdp::PacketParse parse = osdp::ParsePacket(bytes);
    if (parse.fault != osdp::PacketFault::None) {
        Malformed(source, lineNumber, osdp::FaultText(parse));
        return;
    }
    const osdp::Packet& packet = parse.packet;
    ++summary_.packets;
    // A broadcast is no reader.
    summary_.readers[packet.address] = packet.address != osdp::Broadcast;
    report_.source = source;
    report_.line = lineNumber;
    report_.time = time_;
    report_.packet = &packet;
    report_.name = osdp::NameOf(packet.code, packet.reply);
    report_.words.clear();
    osdp::AppendDataWords(report_.words, packet);
    report_.verdict.clear();
    osdp::AppendCheckVerdict(report_.verdict, packet);
    report_.sequenceFault = sequences_.Follow(packet);
    report_.read = nullptr;
    report_.readText.clear();
    report_.keys.clear();
    if (packet.reply && packet.code == osdp::code::Nak) {
        ++summary_.naks;
    }
    content_ = &packet;
    // A packet whose check fails says nothing sure of a card.
    if (packet.CheckCorrect()) {
        Secure(packet, bytes, lineNumber);
        CardData(*content_);
    }
    const bool failed = report_.Failed();
    if (failed) {
        ++summary_.checkErrors;
        failed_ = true;
    }
    const bool doubtful = report_.read != nullptr && read_.Doubtful();
    if (options_.errorsOnly && !failed && !doubtful) {
        return;
    }
    writer_->Packet(report_);
    if (packet.CheckCorrect()) {
        GatherKeys(*content_, lineNumber);
    }
}

// The keys of an osdp_KEYPAD join the PIN once their packet is shown, so
// that a PIN ended by '#' comes after the packet that ends it. Other
// packets end a PIN only after the pause, when the trace gives times:
// a bus polls between every two keys.
void OsdpRun::GatherKeys(const osdp::Packet& packet, std::uint64_t lineNumber) {
    const auto keys = packet.reply && packet.code == osdp::code::Keypad && !packet.Encrypted()
                          ? osdp::ReadKeypadKeys(packet.data)
                          : std::nullopt;
    if (!keys) {
        if (pins_.Pending() && dayMilliseconds_ && packet.code != osdp::code::Raw) {
            pins_.LineWithoutKey(dayMilliseconds_);
        }
        return;
    }
    for (const std::uint8_t key : keys->keys) {
        if (const auto pinKey = osdp::PinKeyOf(key)) {
            pins_.Key(source_, lineNumber, *pinKey, dayMilliseconds_);
        }
    }
}

int OsdpRun::ExitStatus() const {
    return io_.errors.Faults() > faultsBefore_ || failed_ ? SomeFailed : AllDecoded;
}

} // namespace twdecode

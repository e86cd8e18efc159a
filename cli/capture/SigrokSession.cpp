#include "capture/SigrokSession.h"

#include "capture/SigrokMetadata.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>
#include <zlib.h>

namespace twdecode {

namespace {

constexpr std::string_view LocalHeader("PK\x03\x04", 4);
constexpr std::string_view CentralHeader("PK\x01\x02", 4);
constexpr std::string_view EndOfDirectory("PK\x05\x06", 4);
constexpr std::string_view DescriptorSignature("PK\x07\x08", 4);
constexpr std::size_t LocalHeaderSize = 30;

int SigrokConfidence(std::string_view head) {
    if (!head.starts_with(LocalHeader)) {
        return 0;
    }
    // Any zip is offered to this reader, which names one that is no session.
    if (head.size() < LocalHeaderSize) {
        return 50;
    }
    const std::string_view first = head.substr(LocalHeaderSize, 8);
    return first.starts_with("version") || first.starts_with("metadata") ? 100 : 50;
}

std::uint32_t Little(std::string_view bytes, std::size_t at, std::size_t size) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < size; ++i) {
        value |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + i])) << (8 * i);
    }
    return value;
}

class SigrokSessionReader final : public CaptureReader {
public:
    SigrokSessionReader() { output_.resize(1 << 16); }
    ~SigrokSessionReader() override {
        if (inflating_) {
            inflateEnd(&stream_);
        }
    }
    SigrokSessionReader(const SigrokSessionReader&) = delete;
    SigrokSessionReader& operator=(const SigrokSessionReader&) = delete;

    bool Feed(std::string_view bytes, LevelSink& sink) override {
        while (!bytes.empty() && !finished_) {
            if (!(entryOpen_ ? EntryBytes(bytes, sink) : HeaderBytes(bytes, sink))) {
                return false;
            }
        }
        return true;
    }

    bool End(LevelSink&, std::int64_t& endTime) override {
        if (!finished_) {
            return Fail("archive zip tronquée");
        }
        if (!metadata_.read) {
            return Fail("archive zip sans fichier metadata : ce n'est pas une session sigrok");
        }
        if (samples_ == 0) {
            return Fail("session sigrok sans échantillons");
        }
        endTime = TimeOf(samples_);
        return true;
    }

private:
    // Gathers one local header (or the directory that ends the entries),
    // after a deflated entry of no given size its data descriptor first.
    bool HeaderBytes(std::string_view& bytes, LevelSink& sink) {
        const std::size_t wanted = descriptorDue_                     ? DescriptorSize
                                   : header_.size() < LocalHeaderSize ? LocalHeaderSize
                                                                      : FullHeader();
        const std::size_t take = std::min(wanted - header_.size(), bytes.size());
        header_.append(bytes.substr(0, take));
        bytes.remove_prefix(take);
        if (descriptorDue_) {
            return header_.size() < DescriptorSize || Descriptor();
        }
        if (header_.size() >= 4 && !std::string_view(header_).starts_with(LocalHeader)) {
            const std::string_view start = std::string_view(header_).substr(0, 4);
            if (start == CentralHeader || start == EndOfDirectory) {
                finished_ = true;
                return true;
            }
            return Fail("archive zip illisible : en-tête d'entrée attendu");
        }
        if (header_.size() < LocalHeaderSize || header_.size() < FullHeader()) {
            return true;
        }
        return OpenEntry(sink);
    }

    // A data descriptor: CRC and sizes, with or without its signature; the
    // bytes after one without are the next header's.
    static constexpr std::size_t DescriptorSize = 16;
    bool Descriptor() {
        descriptorDue_ = false;
        const bool signed_ = std::string_view(header_).starts_with(DescriptorSignature);
        expectedCrc_ = Little(header_, signed_ ? 4 : 0, 4);
        header_.erase(0, signed_ ? 16 : 12);
        return CrcChecked();
    }

    // The entry's bytes as they were written, or its name in the fault.
    bool CrcChecked() {
        if (crc_ == expectedCrc_) {
            return true;
        }
        return Fail("archive zip : contrôle CRC faux pour " + std::string(name_.substr(0, 40)) +
                    " : données abîmées");
    }

    // The local header with its name and extra field.
    std::size_t FullHeader() const {
        return LocalHeaderSize + Little(header_, 26, 2) + Little(header_, 28, 2);
    }

    bool OpenEntry(LevelSink& sink) {
        const std::uint32_t flags = Little(header_, 6, 2);
        method_ = Little(header_, 8, 2);
        remaining_ = Little(header_, 18, 4);
        expectedCrc_ = Little(header_, 14, 4);
        crc_ = static_cast<std::uint32_t>(crc32(0, nullptr, 0));
        name_ = header_.substr(LocalHeaderSize, Little(header_, 26, 2));
        header_.clear();
        describedAfter_ = (flags & 8U) != 0;
        if (method_ != 0 && method_ != 8) {
            return Fail("archive zip : méthode de compression " + std::to_string(method_) +
                        " non prise en charge");
        }
        if (describedAfter_ && method_ == 0) {
            return Fail("archive zip : entrée sans taille non prise en charge");
        }
        if (method_ == 8) {
            stream_ = z_stream{};
            if (inflateInit2(&stream_, -MAX_WBITS) != Z_OK) {
                return Fail("archive zip : décompression impossible");
            }
            inflating_ = true;
        }
        entryOpen_ = true;
        kind_ = KindOf(name_);
        if (kind_ == Kind::Samples && !metadata_.read) {
            return Fail("session sigrok : échantillons avant le fichier metadata");
        }
        if (kind_ == Kind::Samples && !announced_) {
            announced_ = true;
            sink.Channels(metadata_.probes);
            sink.SamplePeriod(TimeOf(1));
        }
        return true;
    }

    enum class Kind { Metadata, Samples, Other };

    Kind KindOf(std::string_view name) const {
        if (name == "metadata") {
            return Kind::Metadata;
        }
        const std::string_view file = metadata_.captureFile;
        if (metadata_.read && name.starts_with(file) &&
            (name.size() == file.size() || name[file.size()] == '-')) {
            return Kind::Samples;
        }
        return Kind::Other;
    }

    bool EntryBytes(std::string_view& bytes, LevelSink& sink) {
        if (method_ == 0) {
            const std::size_t take = std::min<std::size_t>(remaining_, bytes.size());
            if (!Content(bytes.substr(0, take), sink)) {
                return false;
            }
            bytes.remove_prefix(take);
            remaining_ -= static_cast<std::uint32_t>(take);
            return remaining_ == 0 ? CloseEntry() : true;
        }
        return Inflate(bytes, sink);
    }

    bool Inflate(std::string_view& bytes, LevelSink& sink) {
        // With its size given, an entry's compressed bytes stop there.
        const std::size_t offered =
            describedAfter_ ? bytes.size() : std::min<std::size_t>(remaining_, bytes.size());
        stream_.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
        stream_.avail_in = static_cast<uInt>(offered);
        int status = Z_OK;
        while (stream_.avail_in > 0 && status != Z_STREAM_END) {
            stream_.next_out = reinterpret_cast<Bytef*>(output_.data());
            stream_.avail_out = static_cast<uInt>(output_.size());
            status = inflate(&stream_, Z_NO_FLUSH);
            if (status != Z_OK && status != Z_STREAM_END && status != Z_BUF_ERROR) {
                return Fail("archive zip : données compressées illisibles dans " +
                            std::string(name_.substr(0, 40)));
            }
            const std::size_t made = output_.size() - stream_.avail_out;
            if (!Content(std::string_view(output_.data(), made), sink)) {
                return false;
            }
            if (status == Z_BUF_ERROR && made == 0) {
                break;
            }
        }
        const std::size_t used = offered - stream_.avail_in;
        if (used == 0 && status != Z_STREAM_END) {
            return Fail("archive zip : données compressées illisibles dans " +
                        std::string(name_.substr(0, 40)));
        }
        bytes.remove_prefix(used);
        if (!describedAfter_) {
            remaining_ -= static_cast<std::uint32_t>(used);
        }
        if (status == Z_STREAM_END) {
            inflateEnd(&stream_);
            inflating_ = false;
            return CloseEntry();
        }
        if (!describedAfter_ && remaining_ == 0) {
            return Fail("archive zip : données compressées tronquées dans " +
                        std::string(name_.substr(0, 40)));
        }
        return true;
    }

    bool CloseEntry() {
        entryOpen_ = false;
        if (kind_ == Kind::Metadata) {
            if (!ReadSigrokMetadata(metadataText_, metadata_)) {
                return Fail("session sigrok : " + metadata_.fault);
            }
        }
        // An entry of no given size gives its CRC after its data.
        if (describedAfter_) {
            descriptorDue_ = true;
            return true;
        }
        return CrcChecked();
    }

    bool Content(std::string_view bytes, LevelSink& sink) {
        crc_ = static_cast<std::uint32_t>(crc32(crc_, reinterpret_cast<const Bytef*>(bytes.data()),
                                                static_cast<uInt>(bytes.size())));
        switch (kind_) {
        case Kind::Metadata:
            if (metadataText_.size() + bytes.size() > (1 << 16)) {
                return Fail("session sigrok : fichier metadata trop long");
            }
            metadataText_.append(bytes);
            return true;
        case Kind::Samples:
            Samples(bytes, sink);
            return true;
        case Kind::Other:
            return true;
        }
        return true;
    }

    void Samples(std::string_view bytes, LevelSink& sink) {
        const std::size_t unit = metadata_.unitSize;
        std::size_t at = 0;
        // A sample split across two chunks.
        while (partialSize_ > 0 && at < bytes.size()) {
            partial_[partialSize_++] = bytes[at++];
            if (partialSize_ == unit) {
                Sample(std::string_view(partial_.data(), unit), sink);
                partialSize_ = 0;
            }
        }
        if (unit == 1) {
            const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
            for (; at < bytes.size(); ++at) {
                if (data[at] != last_ || samples_ == 0) {
                    Changed(data[at], sink);
                }
                ++samples_;
            }
            return;
        }
        for (; at + unit <= bytes.size(); at += unit) {
            Sample(bytes.substr(at, unit), sink);
        }
        for (; at < bytes.size(); ++at) {
            partial_[partialSize_++] = bytes[at];
        }
    }

    void Sample(std::string_view bytes, LevelSink& sink) {
        std::uint64_t levels = 0;
        for (std::size_t i = 0; i < bytes.size(); ++i) {
            levels |= static_cast<std::uint64_t>(static_cast<unsigned char>(bytes[i])) << (8 * i);
        }
        if (levels != last_ || samples_ == 0) {
            Changed(levels, sink);
        }
        ++samples_;
    }

    void Changed(std::uint64_t levels, LevelSink& sink) {
        last_ = levels;
        sink.Levels(TimeOf(samples_), levels);
    }

    std::int64_t TimeOf(std::uint64_t sample) const {
        return static_cast<std::int64_t>(static_cast<__int128>(sample) * 1'000'000'000 /
                                         metadata_.sampleRate);
    }

    std::string header_;
    std::string name_;
    std::uint32_t method_ = 0;
    std::uint32_t remaining_ = 0;
    bool describedAfter_ = false;
    bool descriptorDue_ = false;
    std::uint32_t crc_ = 0;
    std::uint32_t expectedCrc_ = 0;
    bool entryOpen_ = false;
    bool finished_ = false;
    bool inflating_ = false;
    bool announced_ = false;
    Kind kind_ = Kind::Other;
    z_stream stream_{};
    std::vector<char> output_;
    std::string metadataText_;
    SigrokMetadata metadata_;
    std::array<char, 8> partial_{};
    std::size_t partialSize_ = 0;
    std::uint64_t samples_ = 0;
    std::uint64_t last_ = 0;
};

} // namespace

const CaptureFormat& SigrokSessionFormat() {
    static const CaptureFormat format{
        "session sigrok (.sr)", SigrokConfidence,
        [] { return std::unique_ptr<CaptureReader>(new SigrokSessionReader); }};
    return format;
}

} // namespace twdecode

#include "decoding/frames/MagneticBytes.h"

namespace decoding {

ByteTrack TrackOfBytes(const SevenBytes& bytes) {
    static constexpr char TrackCharacters[] = "0123456789:;<=>?";
    ByteTrack track;
    std::size_t next = 0;
    for (std::size_t i = bytes.size(); i-- > 0;) {
        for (const unsigned group : {bytes[i] & 0x0FU, static_cast<unsigned>(bytes[i]) >> 4}) {
            track.characters[next++] = TrackCharacters[group];
            if (group >= 10) {
                track.content[track.contentLength++] = '1';
            }
            track.content[track.contentLength++] = static_cast<char>('0' + group % 10);
        }
    }
    return track;
}

} // namespace decoding

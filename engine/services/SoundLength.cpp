#include "engine/services/SoundLength.h"

#include <cstdint>

namespace qm::sound {

namespace {

uint32_t le32(std::string_view b, std::size_t at) {
    return uint32_t(uint8_t(b[at])) | uint32_t(uint8_t(b[at + 1])) << 8 |
           uint32_t(uint8_t(b[at + 2])) << 16 | uint32_t(uint8_t(b[at + 3])) << 24;
}
uint16_t le16(std::string_view b, std::size_t at) {
    return uint16_t(uint8_t(b[at]) | uint8_t(b[at + 1]) << 8);
}
uint32_t be32(std::string_view b, std::size_t at) {
    return uint32_t(uint8_t(b[at])) << 24 | uint32_t(uint8_t(b[at + 1])) << 16 |
           uint32_t(uint8_t(b[at + 2])) << 8 | uint32_t(uint8_t(b[at + 3]));
}

// RIFF chunks: a format chunk and a data chunk, in either order, odd sizes padded to even.
std::optional<double> wavSeconds(std::string_view b) {
    constexpr uint16_t kPcm = 1, kFloat = 3, kExtensible = 0xFFFE;
    uint32_t rate = 0;
    uint16_t blockAlign = 0;
    bool haveFormat = false;
    std::optional<uint64_t> dataBytes;
    for (std::size_t at = 12; at + 8 <= b.size();) {
        const std::string_view id = b.substr(at, 4);
        const uint64_t size = le32(b, at + 4);
        const std::size_t body = at + 8;
        const uint64_t present = b.size() - body;
        if (id == "fmt " && size >= 16 && present >= 16) {
            const uint16_t format = le16(b, body);
            if (format != kPcm && format != kFloat && format != kExtensible) return std::nullopt;
            rate = le32(b, body + 4);
            blockAlign = le16(b, body + 12);
            haveFormat = true;
        } else if (id == "data") {
            // A recording cut short says more than it holds.
            dataBytes = size < present ? size : present;
        }
        if (haveFormat && dataBytes) break;
        at = std::size_t(body + size + (size & 1));
        if (body + size > b.size()) break;
    }
    if (!haveFormat || !dataBytes || rate == 0 || blockAlign == 0) return std::nullopt;
    return double(*dataBytes / blockAlign) / rate;
}

struct FrameHeader {
    int version;  // 3 MPEG-1, 2 MPEG-2, 0 MPEG-2.5, as the header's bits say
    int sampleRate;
    int samplesPerFrame;
    std::size_t bytes;
    bool mono;
    bool crc;
};

std::optional<FrameHeader> frameAt(std::string_view b, std::size_t at) {
    static constexpr int kMpeg1Kbps[16] = {0,   32,  40,  48,  56,  64,  80,  96,
                                           112, 128, 160, 192, 224, 256, 320, 0};
    static constexpr int kMpeg2Kbps[16] = {0,  8,  16, 24,  32,  40,  48,  56,
                                           64, 80, 96, 112, 128, 144, 160, 0};
    static constexpr int kMpeg1Rates[3] = {44100, 48000, 32000};
    if (at + 4 > b.size()) return std::nullopt;
    const uint32_t h = be32(b, at);
    const int version = int(h >> 19 & 3), layer = int(h >> 17 & 3);
    const int bitrateIndex = int(h >> 12 & 15), rateIndex = int(h >> 10 & 3);
    constexpr int kLayer3 = 1, kMpeg1 = 3, kReserved = 1;
    // Free-format frames (bitrate index 0) carry no length; the pack has none.
    if ((h >> 21) != 0x7FF || version == kReserved || layer != kLayer3 || bitrateIndex == 0 ||
        bitrateIndex == 15 || rateIndex == 3)
        return std::nullopt;
    const bool mpeg1 = version == kMpeg1;
    const int rate = kMpeg1Rates[rateIndex] >> (mpeg1 ? 0 : version == 2 ? 1 : 2);
    const int kbps = (mpeg1 ? kMpeg1Kbps : kMpeg2Kbps)[bitrateIndex];
    const int samples = mpeg1 ? 1152 : 576;
    const std::size_t bytes = std::size_t(samples / 8 * kbps * 1000 / rate) + (h >> 9 & 1);
    return FrameHeader{version, rate, samples, bytes, (h >> 6 & 3) == 3, !(h >> 16 & 1)};
}

bool sameStream(const FrameHeader& a, const FrameHeader& b) {
    return a.version == b.version && a.sampleRate == b.sampleRate;
}

// Samples the encoder put before and after the sound, from the info frame's LAME tag.
struct Gap {
    uint32_t delay = 0, padding = 0;
};

// The info frame ("Xing" for variable rate, "Info" for constant) stands where a first frame's
// side information ends; the LAME tag follows its optional fields.
std::optional<Gap> infoFrame(std::string_view b, std::size_t at, const FrameHeader& f) {
    const std::size_t side = f.version == 3 ? (f.mono ? 17 : 32) : (f.mono ? 9 : 17);
    std::size_t tag = at + 4 + (f.crc ? 2 : 0) + side;
    const std::size_t end = at + f.bytes;
    if (tag + 8 > end) return std::nullopt;
    const std::string_view id = b.substr(tag, 4);
    if (id != "Xing" && id != "Info") return std::nullopt;
    const uint32_t flags = be32(b, tag + 4);
    std::size_t lame = tag + 8;
    if (flags & 1) lame += 4;    // frame count
    if (flags & 2) lame += 4;    // byte count
    if (flags & 4) lame += 100;  // seek table
    if (flags & 8) lame += 4;    // quality
    Gap gap;
    if (lame + 24 <= end) {
        const std::string_view encoder = b.substr(lame, 4);
        if (encoder == "LAME" || encoder == "Lavc" || encoder == "Lavf") {
            const auto byte = [&](std::size_t i) { return uint32_t(uint8_t(b[lame + i])); };
            gap.delay = byte(21) << 4 | byte(22) >> 4;
            gap.padding = (byte(22) & 15) << 8 | byte(23);
        }
    }
    return gap;
}

std::size_t afterId3Tags(std::string_view b) {
    std::size_t at = 0;
    while (at + 10 <= b.size() && b.substr(at, 3) == "ID3") {
        std::size_t size = 0;
        for (int i = 6; i < 10; ++i) size = size << 7 | (uint8_t(b[at + std::size_t(i)]) & 0x7F);
        const bool footer = uint8_t(b[at + 5]) & 0x10;
        at += 10 + size + (footer ? 10 : 0);
    }
    return at;
}

// The first frame is where a header is followed by another of the same stream (or by the end
// of the file), so a stray sync pattern in leading junk is not taken for one.
std::optional<std::size_t> firstFrame(std::string_view b, std::size_t from) {
    for (std::size_t at = from; at + 4 <= b.size(); ++at) {
        if (uint8_t(b[at]) != 0xFF) continue;
        const auto f = frameAt(b, at);
        if (!f) continue;
        const std::size_t next = at + f->bytes;
        if (next == b.size()) return at;
        const auto g = frameAt(b, next);
        if (g && sameStream(*f, *g)) return at;
    }
    return std::nullopt;
}

std::optional<double> mp3Seconds(std::string_view b) {
    const auto start = firstFrame(b, afterId3Tags(b));
    if (!start) return std::nullopt;
    const FrameHeader first = *frameAt(b, *start);
    std::size_t at = *start;
    const std::optional<Gap> gap = infoFrame(b, at, first);
    if (gap) at += first.bytes;
    uint64_t frames = 0;
    // An ID3v1 tag or anything else after the last frame ends the walk.
    while (true) {
        const auto f = frameAt(b, at);
        if (!f || !sameStream(first, *f) || at + f->bytes > b.size()) break;
        ++frames;
        at += f->bytes;
    }
    if (frames == 0) return std::nullopt;
    const uint64_t samples = frames * uint64_t(first.samplesPerFrame);
    const uint64_t cut = gap ? uint64_t(gap->delay) + gap->padding : 0;
    return double(samples > cut ? samples - cut : 0) / first.sampleRate;
}

}  // namespace

std::optional<double> lengthSeconds(std::string_view bytes) {
    if (bytes.size() >= 12 && bytes.substr(0, 4) == "RIFF" && bytes.substr(8, 4) == "WAVE")
        return wavSeconds(bytes);
    return mp3Seconds(bytes);
}

}  // namespace qm::sound

// The length of a sound from its headers, through the audio facade, on small files made here:
// WAVs, MP3 streams of each MPEG version with and without an info frame, and broken files.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/services/Audio.h"
#include "tests/engine/ServicesFixture.h"

namespace qm::test {
namespace {

std::string le(uint32_t v, int bytes) {
    std::string s;
    for (int i = 0; i < bytes; ++i) s += char(v >> (8 * i) & 0xFF);
    return s;
}

std::string chunk(const std::string& id, const std::string& body, uint32_t claimed = 0) {
    std::string c = id + le(claimed ? claimed : uint32_t(body.size()), 4) + body;
    if (body.size() % 2) c += '\0';
    return c;
}

// `chunks` after the RIFF header.
std::string wav(const std::string& chunks) {
    return "RIFF" + le(uint32_t(4 + chunks.size()), 4) + "WAVE" + chunks;
}

std::string pcmFormat(uint16_t channels, uint32_t rate) {
    const uint16_t align = uint16_t(channels * 2);
    return chunk("fmt ", le(1, 2) + le(channels, 2) + le(rate, 4) + le(rate * align, 4) +
                             le(align, 2) + le(16, 2));
}

// A layer III frame header and `bytes` in all (the frame's size at its bitrate), zeros after.
// version: 3 MPEG-1, 2 MPEG-2, 0 MPEG-2.5.
std::string frame(int version, int bitrateIndex, int rateIndex, bool padded, bool mono,
                  std::size_t bytes) {
    const uint32_t h = 0xFFE00000u | uint32_t(version) << 19 | 1u << 17 | 1u << 16 |
                       uint32_t(bitrateIndex) << 12 | uint32_t(rateIndex) << 10 |
                       uint32_t(padded) << 9 | (mono ? 3u : 0u) << 6;
    std::string f(bytes, '\0');
    for (int i = 0; i < 4; ++i) f[std::size_t(i)] = char(h >> (24 - 8 * i) & 0xFF);
    return f;
}

// 64 kbps mono at 22050 Hz, as the pack's voices are: 208 bytes, 209 with the padding bit.
std::string voiceFrame(bool padded) { return frame(2, 8, 0, padded, true, padded ? 209 : 208); }

// The info frame lame writes first: "Info" (or "Xing") after the 9 bytes of MPEG-2 mono side
// information, all four optional fields, then the LAME tag with its delay and padding.
std::string infoFrame(const char* id, uint32_t delay, uint32_t padding) {
    std::string f = voiceFrame(false);
    std::string tag = std::string(id) + std::string("\0\0\0\x0f", 4) + std::string(112, '\0');
    tag += "LAME3.100" + std::string(12, '\0');
    tag += char(delay >> 4);
    tag += char((delay & 15) << 4 | padding >> 8);
    tag += char(padding & 0xFF);
    f.replace(13, tag.size(), tag);
    return f;
}

std::string frames(int count) {
    std::string s;
    for (int i = 0; i < count; ++i) s += voiceFrame(i % 3 == 2);
    return s;
}

// A tag of `size` bytes whose body holds what looks like a frame header.
std::string id3v2(std::size_t size) {
    std::string body(size, '\0');
    body.replace(0, 4, voiceFrame(false).substr(0, 4));
    std::string head = "ID3\x04";
    head += '\0';
    head += '\0';
    for (int shift : {21, 14, 7, 0}) head += char(size >> shift & 0x7F);
    return head + body;
}

class SoundLength : public ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        Audio::instance().reset();
    }
    void TearDown() override {
        Audio::instance().reset();
        ServicesTest::TearDown();
    }
};

TEST_F(SoundLength, IsReadFromTheHeadersAsTheDecoderWouldPlayIt) {
    const double voice = (35 * 576 - 576 - 789) / 22050.0;
    const struct {
        const char* file;
        std::string bytes;
        double seconds;
    } cases[] = {
        {"mono.wav", wav(pcmFormat(1, 22050) + chunk("data", std::string(22050, '\0'))), 0.5},
        {"list first.wav",
         wav(chunk("LIST", "odd") + pcmFormat(2, 8000) + chunk("data", std::string(32000, '\0'))),
         1.0},
        {"cut short.wav",
         wav(pcmFormat(1, 16000) + chunk("data", std::string(16000, '\0'), 64000)), 0.5},
        {"no data.wav", wav(pcmFormat(1, 16000)), 0},
        {"lame.mp3", infoFrame("Info", 576, 789) + frames(35), voice},
        {"id3v2.mp3", id3v2(300) + infoFrame("Info", 576, 789) + frames(35), voice},
        {"vbr.mp3",
         infoFrame("Xing", 576, 100) + frame(2, 4, 0, false, true, 104) +
             frame(2, 12, 0, false, true, 417) + voiceFrame(true),
         (3 * 576 - 676) / 22050.0},
        {"no tag, id3v1.mp3",
         [] {
             std::string s;
             for (int i = 0; i < 10; ++i) s += frame(3, 9, 0, false, false, 417);
             return s + "TAG" + std::string(125, ' ');
         }(),
         10 * 1152 / 44100.0},
        {"mpeg 2.5.mp3", frame(0, 4, 2, false, true, 288) + frame(0, 4, 2, false, true, 288),
         2 * 576 / 8000.0},
        {"last frame cut.mp3", frames(5) + voiceFrame(false).substr(0, 100), 5 * 576 / 22050.0},
        {"junk first.mp3", std::string("\xff\xf3junk", 6) + frames(4), 4 * 576 / 22050.0},
        {"garbage.mp3", std::string(5000, '\x5a'), 0},
        {"empty.mp3", "", 0},
        {"only a tag.mp3", id3v2(300), 0},
        {"info frame only.mp3", infoFrame("Info", 576, 789), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        writeFile(path(c.file), c.bytes);
        EXPECT_NEAR(Audio::instance().effectSeconds(c.file), c.seconds, 1e-6);
    }
}

TEST_F(SoundLength, AMissingOrUnreadableFileIsZeroAndLoggedOnce) {
    writeFile(path("noise.mp3"), std::string(3000, '\x11'));
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(Audio::instance().effectSeconds("gone.mp3"), 0);
        EXPECT_EQ(Audio::instance().effectSeconds("noise.mp3"), 0);
    }
    EXPECT_EQ(trace_, std::vector<std::string>{"asset missing \"gone.mp3\""});
    int told = 0;
    for (const std::string& line : log_)
        told += line == "audio: cannot tell how long noise.mp3 plays; taken as 0 s";
    EXPECT_EQ(told, 1);
}

}  // namespace
}  // namespace qm::test

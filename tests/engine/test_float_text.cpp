#include "engine/base/FloatText.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

// These tests run on the native build, whose standard library has float std::to_chars and
// std::from_chars: the replacement must write and read exactly what they do, so that settings
// files written before stay byte for byte the same.
namespace qm {
namespace {

float fromBits(uint32_t bits) {
    float f;
    std::memcpy(&f, &bits, sizeof f);
    return f;
}

std::string standardText(float f) {
    char buf[64];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, f);
    return std::string(buf, end);
}

TEST(FloatText, WritesTheShortestText) {
    const struct {
        float value;
        const char* text;
    } cases[] = {
        {0.0f, "0"},
        {-0.0f, "-0"},
        {1.0f, "1"},
        {-2.5f, "-2.5"},
        {0.1f, "0.1"},
        {0.3f, "0.3"},
        {0.5f, "0.5"},
        {100.0f, "100"},
        {123456792.0f, "123456792"},        // whole numbers keep their exact digits
        {268435456.0f, "268435456"},
        {1e10f, "1e+10"},
        {0.001f, "0.001"},                  // fixed wins the tie with 1e-03
        {0.0001f, "1e-04"},
        {-2.5e-7f, "-2.5e-07"},
        {16777216.0f, "16777216"},
        {std::numeric_limits<float>::max(), "3.4028235e+38"},
        {std::numeric_limits<float>::min(), "1.1754944e-38"},
        {std::numeric_limits<float>::denorm_min(), "1e-45"},
        {std::numeric_limits<float>::infinity(), "inf"},
        {-std::numeric_limits<float>::infinity(), "-inf"},
        {std::numeric_limits<float>::quiet_NaN(), "nan"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(formatFloat(c.value), c.text) << "value " << double(c.value);
        EXPECT_EQ(formatFloat(c.value), standardText(c.value)) << "value " << double(c.value);
    }
}

// Every power of two (where the gap below a float is half the gap above, the case a plain
// "round to n digits" misses), its neighbours, and a spread over all bit patterns.
TEST(FloatText, MatchesTheStandardLibraryAcrossTheFloats) {
    std::vector<float> values;
    for (int e = -149; e <= 127; ++e) {
        const float p = std::ldexp(1.0f, e);
        values.insert(values.end(), {p, std::nextafter(p, 0.0f), std::nextafter(p, INFINITY)});
    }
    for (uint64_t bits = 0; bits < 0x7f800000u; bits += 7919)
        values.push_back(fromBits(uint32_t(bits)));
    int mismatches = 0;
    for (float v : values) {
        for (float f : {v, -v}) {
            const std::string text = formatFloat(f);
            if (text != standardText(f) && ++mismatches <= 10)
                ADD_FAILURE() << "bits " << std::hex << std::bit_cast<uint32_t>(f) << ": wrote "
                              << text << ", the standard library writes " << standardText(f);
            float back = 0;
            EXPECT_TRUE(parseFloat(text, back) && back == f) << text;
        }
    }
    EXPECT_EQ(mismatches, 0);
}

TEST(FloatText, ReadsWhatTheStandardLibraryReads) {
    const struct {
        const char* text;
        bool accepted;
    } cases[] = {
        {"1", true},          {"-1", true},          {"0.5", true},       {".5", true},
        {"5.", true},         {"00012", true},       {"1e5", true},       {"1E-3", true},
        {"2.5e+07", true},    {"1e-45", true},       {"3.4028235e+38", true},
        {"inf", true},        {"-INF", true},        {"Infinity", true},  {"nan", true},
        {"NaN(123)", true},
        {"", false},          {"-", false},          {".", false},        {"+1", false},
        {" 1", false},        {"1 ", false},         {"1e", false},       {"1e+", false},
        {"1.2.3", false},     {"0x1p3", false},      {"infinit", false},  {"nan(", false},
        {"1e39", false},      // too large for a float
        {"1e-50", false},     // too small for a float
        {"1,5", false},
    };
    for (const auto& c : cases) {
        const std::string_view s = c.text;
        float mine = 7.0f, standard = 7.0f;
        const bool read = parseFloat(s, mine);
        auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), standard);
        const bool standardRead = ec == std::errc() && end == s.data() + s.size();
        EXPECT_EQ(read, c.accepted) << '"' << c.text << '"';
        EXPECT_EQ(read, standardRead) << '"' << c.text << '"';
        if (read && standardRead && !std::isnan(standard)) {
            EXPECT_EQ(mine, standard) << c.text;
        }
        if (!read) {
            EXPECT_EQ(mine, 7.0f) << "a refused text leaves the value alone: " << c.text;
        }
    }
}

TEST(FloatText, ReadsDoublesToTheirFullPrecision) {
    double d = 0;
    EXPECT_TRUE(parseDouble("0.1", d));
    EXPECT_EQ(d, 0.1);
    EXPECT_TRUE(parseDouble("1.7976931348623157e308", d));
    EXPECT_EQ(d, std::numeric_limits<double>::max());
    EXPECT_TRUE(parseDouble("1e39", d));   // too large for a float, not for a double
    EXPECT_EQ(d, 1e39);
    EXPECT_FALSE(parseDouble("1e400", d));
    EXPECT_FALSE(parseDouble("1e-400", d));
    EXPECT_FALSE(parseDouble("0x10", d));
}

}  // namespace
}  // namespace qm

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/Trace.h"

namespace qm::test {
namespace {

// Log lines quote bytes from broken files; what reaches a sink (the trace among them) is UTF-8.
TEST(Log, MessagesReachTheSinksAsWellFormedUtf8) {
    const std::string bad = "\xEF\xBF\xBD";
    const std::pair<std::string, std::string> cases[] = {
        {"Größe 日本語 \xF0\x9F\x8E\x84", "Größe 日本語 \xF0\x9F\x8E\x84"},
        {"a\x8e" "b", "a" + bad + "b"},
        {"\xC0\xAF", bad + bad},                // overlong '/'
        {"\xED\xA0\x80", bad + bad + bad},      // a surrogate
        {"\xF4\x90\x80\x80", bad + bad + bad + bad},  // past U+10FFFF
        {"cut \xE6\x97", "cut " + bad + bad},
    };
    std::vector<std::string> seen;
    const int sink = log::addSink([&](LogLevel, std::string_view, std::string_view message) {
        seen.emplace_back(message);
    });
    for (const auto& [in, out] : cases) {
        seen.clear();
        log::warn("skeleton", in);
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_EQ(seen[0], out) << in;
    }
    log::removeSink(sink);
}

// Formatted lines come out whole at every length, around the formatter's own buffer too.
TEST(Log, FormatsLinesOfEveryLength) {
    // The line is 9 bytes longer than the word: 255, 256 and 257 bytes around the buffer of 256.
    for (std::size_t length : {0u, 1u, 246u, 247u, 248u, 5000u}) {
        const std::string word(length, 'x');
        EXPECT_EQ(log::format("[%s] %d %.2f", word.c_str(), 7, 0.5), "[" + word + "] 7 0.50");
    }
}

// A quoted text from a broken file stays on its event's line, whatever a reader takes for a
// line end.
TEST(TraceQuote, EscapesEveryLineBreakAndControlCharacter) {
    const std::pair<std::string, std::string> cases[] = {
        {"plain Größe", "\"plain Größe\""},
        {"q\" b\\ n\n r\r t\t", "\"q\\\" b\\\\ n\\n r\\r t\\t\""},
        {std::string("nul\0end", 7), "\"nul\\x00end\""},
        {"\x0b\x0c\x1c\x1d\x1e\x7f", "\"\\x0b\\x0c\\x1c\\x1d\\x1e\\x7f\""},
        {"next\xC2\x85line", "\"next\\u0085line\""},
        {"a\xE2\x80\xA8" "b\xE2\x80\xA9" "c", "\"a\\u2028b\\u2029c\""},
        {"\xE2\x80\xA6", "\"\xE2\x80\xA6\""},  // an ellipsis stays as it is
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(trace::quote(in), out) << in;
}

}  // namespace
}  // namespace qm::test

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Log.h"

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

}  // namespace
}  // namespace qm::test

/*
 * Helpers that the platform tests use to run an external format checker through the shell and to
 * move whole files between disk and strings as raw bytes.
 */
#include "tests/platform/PlatformTestUtil.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/base/Files.h"

namespace qm::test {

bool checkTrace(const std::string& mode, const std::string& file, std::string& report) {
    report.clear();
    std::error_code ec;
    if (!std::filesystem::exists(QM_CHECK_TRACE, ec)) {
        report = "the format checker " QM_CHECK_TRACE " is missing";
        return false;
    }
    // The redirect sends the checker's error output down the same pipe, so its complaints also
    // land in the report.
    std::string cmd = "'" QM_CHECK_TRACE "' " + mode + " '" + file + "' 2>&1";
    std::FILE* p = ::popen(cmd.c_str(), "r");
    if (!p) return false;
    char buf[512];
    while (std::fgets(buf, sizeof buf, p)) report += buf;
    // The wait status is 0 only when the checker exits normally with code 0.
    return ::pclose(p) == 0;
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

void writeFile(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

std::string scratchDir() { return files::makeTemporaryDirectory("qm-platform-test-"); }

}  // namespace qm::test

#include "tests/platform/PlatformTestUtil.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/base/Files.h"

namespace qm::test {

std::string checkTraceTool() {
    std::error_code ec;
    return std::filesystem::exists(QM_CHECK_TRACE, ec) ? QM_CHECK_TRACE : "";
}

bool checkTrace(const std::string& mode, const std::string& file, std::string& report) {
    std::string cmd = "'" + checkTraceTool() + "' " + mode + " '" + file + "' 2>&1";
    report.clear();
    std::FILE* p = ::popen(cmd.c_str(), "r");
    if (!p) return false;
    char buf[512];
    while (std::fgets(buf, sizeof buf, p)) report += buf;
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

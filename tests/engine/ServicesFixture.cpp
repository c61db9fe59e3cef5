/*
 * Gives a test its own temporary folder as the only search path and records log lines and trace
 * events in memory. SetUp creates the folder first and stops there if that fails; TearDown
 * detaches both sinks, which capture the fixture, before deleting the folder. The file helpers let
 * a test plant bytes and inspect what the code under test left behind.
 */
#include "tests/engine/ServicesFixture.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/base/Files.h"
#include "engine/base/Log.h"
#include "engine/base/Trace.h"

namespace qm::test {

void ServicesTest::SetUp() {
    dir_ = files::makeTemporaryDirectory("qm-services-test-");
    ASSERT_FALSE(dir_.empty());
    files::setSearchPaths({dir_});
    sink_ = log::addSink([this](LogLevel, std::string_view tag, std::string_view msg) {
        log_.push_back(std::string(tag) + ": " + std::string(msg));
    });
    trace::setSink([this](std::string_view kind, std::string_view details) {
        trace_.push_back(std::string(kind) + " " + std::string(details));
    });
}

void ServicesTest::TearDown() {
    trace::setSink(nullptr);
    log::removeSink(sink_);
    files::setSearchPaths({});
    std::error_code ec;
    // The error code overload does not throw, so a folder that cannot be removed does not fail the
    // test.
    std::filesystem::remove_all(dir_, ec);
}

bool ServicesTest::logged(const std::string& needle) const {
    for (auto& l : log_)
        if (l.find(needle) != std::string::npos) return true;
    return false;
}

void ServicesTest::writeFile(const std::string& path, const std::string& bytes) {
    // The temporary stream closes at the end of the statement, so the bytes can be read back once
    // this returns.
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string ServicesTest::contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return "<unreadable>";
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<std::string> ServicesTest::entries(const std::string& dir) const {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir.empty() ? dir_ : dir))
        names.push_back(e.path().filename().string());
    // Directory iteration has no defined order; sorting lets tests compare the whole list.
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace qm::test

#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qm::test {

// Collects log lines and trace events ("kind details") and gives each test its own folder.
class ServicesTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    bool logged(const std::string& needle) const;
    std::string path(const std::string& name) const { return dir_ + "/" + name; }
    static void writeFile(const std::string& path, const std::string& bytes);
    // The file's bytes, or "<unreadable>".
    static std::string contents(const std::string& path);
    // The names in a folder (the test's own by default), sorted.
    std::vector<std::string> entries(const std::string& dir = {}) const;

    std::string dir_;
    std::vector<std::string> log_;
    std::vector<std::string> trace_;
    int sink_ = 0;
};

}  // namespace qm::test

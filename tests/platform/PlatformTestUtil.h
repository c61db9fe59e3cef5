#pragma once
#include <string>

namespace qm::test {

// Runs the project's `tools/check-trace MODE FILE`; its output, or why it could not run, goes
// into `report`.
bool checkTrace(const std::string& mode, const std::string& file, std::string& report);
std::string readFile(const std::string& path);
void writeFile(const std::string& path, const std::string& text);
// A fresh temporary folder for one test.
std::string scratchDir();

}  // namespace qm::test

#pragma once
#include <string>

namespace qm::test {

// check-trace from the shared tools, or empty when this machine has none.
std::string checkTraceTool();
// Runs `check-trace MODE FILE`; the tool's output goes into `report`.
bool checkTrace(const std::string& mode, const std::string& file, std::string& report);
std::string readFile(const std::string& path);
void writeFile(const std::string& path, const std::string& text);
// A fresh temporary folder for one test.
std::string scratchDir();

}  // namespace qm::test

#pragma once
#include <cstdint>
#include <string>

#include "engine/base/Geometry.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Director.h"
#include "platform/headless/Script.h"

namespace qm::runner {

struct Options {
    std::string script;  // empty or "-": standard input
    uint32_t seed = 0;
    std::string language = "en";
    std::string dataDir;    // empty: a fresh temporary folder, removed at the end
    std::string assetsDir;  // empty: the checkout's assets/ folder
    Size size{1024, 768};
    // Stretched by default, so every trace and screenshot keeps the tablets' picture.
    ViewPolicy viewPolicy = ViewPolicy::ExactFit;
    std::string trace;  // empty or "-": standard output
    std::string stats;  // empty: no frame statistics
    bool render = true;
    bool strict = false;
    uint64_t monkey = 0;  // random events to play instead of a script
};

enum Exit { kOk = 0, kFailed = 1, kUsage = 2 };

// Reads the command line. False with `error` set on a bad option.
bool parseOptions(int argc, const char* const* argv, Options& out, std::string& error);
const char* usage();

// The whole runner: launch, play the script, report. Returns the process exit code.
int run(const Options& options, const ApplicationFactory& create);
int main(int argc, const char* const* argv, const ApplicationFactory& create);

}  // namespace qm::runner

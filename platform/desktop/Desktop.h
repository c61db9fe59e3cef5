#pragma once
#include <cstdint>
#include <string>

#include "engine/base/Geometry.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Director.h"

namespace qm::desktop {

struct Options {
    Size size{1024, 768};
    bool fullscreen = false;
    ViewPolicy viewPolicy = ViewPolicy::KeepShape;
    std::string assetsDir;  // empty: the checkout's assets/ folder
    std::string dataDir;    // empty: files::defaultWritableDirectory()
    // For tests and tools: stop after this many frames (0: play until closed), stepping at
    // full speed; save the last one as PNG; resize the window to `resizeTo` at frame
    // `resizeAt`.
    uint64_t frames = 0;
    std::string screenshot;
    uint64_t resizeAt = 0;
    Size resizeTo;
};

bool parseOptions(int argc, const char* const* argv, Options& out, std::string& error);
const char* usage();
int run(const Options& options, const ApplicationFactory& create);
int main(int argc, const char* const* argv, const ApplicationFactory& create);

}  // namespace qm::desktop

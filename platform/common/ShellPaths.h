#pragma once
#include <string>
#include <string_view>

namespace qm::shell {

// The asset pack: $QM_ASSETS when set, else the checkout's assets/ folder (found next to the
// running binary, else the source folder the build was configured from).
std::string assetDirectory();

// A fresh, empty folder under the system's temporary directory; empty when none can be made.
std::string makeTemporaryDirectory(std::string_view prefix);

}  // namespace qm::shell

/*
 * Finds the asset folder and makes temporary folders, falling back to another path when the file
 * system gives an error.
 */
#include "platform/common/ShellPaths.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

namespace qm::shell {

namespace fs = std::filesystem;

std::string assetDirectory() {
    // A QM_ASSETS that is set but empty counts as unset.
    if (const char* env = std::getenv("QM_ASSETS"); env && *env) return env;
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        // Build trees sit inside the checkout: build/<preset>/platform/<shell>/binary.
        fs::path dir = exe.parent_path();
        // For build/p/platform/s/binary the folders tried are s, platform, p, build and the
        // checkout, which is why the limit is five.
        for (int up = 0; up < 5 && !dir.empty(); ++up, dir = dir.parent_path()) {
            if (fs::is_directory(dir / "assets", ec) && fs::is_directory(dir / "engine", ec))
                return (dir / "assets").string();
        }
    }
    return std::string(QM_SOURCE_DIR) + "/assets";
}

std::string makeTemporaryDirectory(std::string_view prefix) {
    std::error_code ec;
    fs::path base = fs::temp_directory_path(ec);
    if (ec) base = "/tmp";
    std::string pattern = (base / (std::string(prefix) + "XXXXXX")).string();
    // mkdtemp replaces the six X characters in place, so it needs a writable, zero-terminated
    // buffer.
    std::vector<char> buf(pattern.begin(), pattern.end());
    buf.push_back('\0');
    if (!::mkdtemp(buf.data())) return {};
    return std::string(buf.data());
}

}  // namespace qm::shell

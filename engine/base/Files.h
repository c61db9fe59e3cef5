#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qm::files {

// Asset search path: folders tried in order for a name the game asks for.
void setSearchPaths(std::vector<std::string> paths);
const std::vector<std::string>& searchPaths();
// Full path of an asset, or empty when no folder of the search path has it.
std::string fullPathFor(std::string_view name);

std::optional<std::string> readAll(const std::string& path);

void setWritableDirectory(std::string dir);
const std::string& writableDirectory();
std::string writablePath(std::string_view fileName);

}  // namespace qm::files

#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/FileLimits.h"

namespace qm::files {

// Asset search path: folders tried in order for a name the game asks for.
void setSearchPaths(std::vector<std::string> paths);
const std::vector<std::string>& searchPaths();
// Full path of an asset, or empty when no folder of the search path has it.
std::string fullPathFor(std::string_view name);
// The asset pack: ../share/quillmere beside the binary the engine is part of (an installed
// game), else $QM_ASSETS, else, for a binary of the build tree only, the checkout's assets/
// folder; empty with a log line when there is none.
std::string defaultAssetDirectory();

// The whole file, or nullopt (errno tells why) when it cannot be read or is larger than a file
// of its kind may be (logged, and nothing read; see FileLimits.h).
std::optional<std::string> readAll(const std::string& path, FileKind kind);

void setWritableDirectory(std::string dir);
const std::string& writableDirectory();
std::string writablePath(std::string_view fileName);
// The desktop's place for saved data: $XDG_DATA_HOME/quillmere, else ~/.local/share/quillmere.
std::string defaultWritableDirectory();
// Creates `dir` with its parents and makes it the writable directory. It is used even when it
// cannot be created or written to, so that saves fail loudly instead of landing elsewhere; the
// result and a log line tell.
bool useWritableDirectory(std::string dir);
// A fresh, empty folder under the system's temporary directory (the runner's and the tests'
// writable directory); empty, with a log line, when none can be made.
std::string makeTemporaryDirectory(std::string_view prefix = "quillmere-");

std::string join(std::string_view dir, std::string_view name);
std::string parentDirectory(std::string_view path);

// The file system steps of an atomic replace, behind an interface so that tests can make any
// one of them fail. Each returns 0 or an errno value.
class FileOps {
public:
    virtual ~FileOps() = default;
    virtual int create(const std::string& path, int& fd) = 0;
    virtual int write(int fd, std::string_view data) = 0;
    virtual int sync(int fd) = 0;
    virtual int close(int fd) = 0;
    virtual int rename(const std::string& from, const std::string& to) = 0;
    virtual int syncDirectory(const std::string& dir) = 0;
    virtual void remove(const std::string& path) = 0;
};
FileOps& systemFileOps();

// Replaces the file at `path` with `data` through a temporary file, fsync, rename and an fsync
// of the folder, so that a crash or power cut at any moment leaves either the old or the new
// file. False, with a log line, when any step fails; before the rename the old file is
// untouched.
bool writeAtomically(const std::string& path, std::string_view data,
                     FileOps& ops = systemFileOps());

}  // namespace qm::files

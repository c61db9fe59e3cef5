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
// The desktop's place for saved data: $XDG_DATA_HOME/quillmere, else
// $HOME/.local/share/quillmere, else the same under the home folder of the user database; empty
// when none of them is an absolute path (there is nowhere to save). Never a shared folder.
std::string defaultWritableDirectory();
// The same choice from the three given folders (any of them null or empty).
std::string writableDirectoryFor(const char* xdgDataHome, const char* home, const char* userHome);
// Creates `dir` with its parents and makes it the writable directory. It is used even when it
// cannot be created or written to, so that saves fail loudly instead of landing elsewhere; the
// result and a log line tell. An empty `dir` means there is nowhere to save: logged once.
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

// Replaces the file at `path` with `data` through a temporary file of its own
// ("PATH.PID.COUNT.tmp", created with O_EXCL | O_NOFOLLOW, mode 0644), fsync, rename and an
// fsync of the folder, so that a crash or power cut at any moment leaves either the old or the
// new file, and writers in several processes never share a temporary file. False, with a log
// line, when any step fails; the temporary file is then removed, and before the rename the old
// file is untouched. A link or special file at `path` is replaced, never written through.
bool writeAtomically(const std::string& path, std::string_view data,
                     FileOps& ops = systemFileOps());
// Removes the temporary files of `path` that killed writers left behind: plain files of the
// writer's naming older than ten minutes (writeAtomically calls it). Returns how many.
int removeStaleTemporaries(const std::string& path, FileOps& ops = systemFileOps());

// A file of the data folder, read without following a link and only when it is a regular
// file (a FIFO, a device or a folder is never read from and never blocks).
struct DataFile {
    enum Outcome { Read, Missing, NotAFile, Failed };
    Outcome outcome = Failed;
    std::string bytes;       // at most maxBytes
    bool oversized = false;  // the file holds more than maxBytes
    int error = 0;           // errno of a failed open or read
};
DataFile readDataFile(const std::string& path, std::size_t maxBytes);

}  // namespace qm::files

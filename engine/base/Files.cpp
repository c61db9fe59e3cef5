#include "engine/base/Files.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/base/Log.h"

namespace qm::files {

namespace {
std::vector<std::string>& paths() {
    static std::vector<std::string> p;
    return p;
}
std::string& writable() {
    static std::string w;
    return w;
}
std::string errnoText(int err) { return std::strerror(err); }

class SystemFileOps final : public FileOps {
public:
    int create(const std::string& path, int& fd) override {
        // Never through a link or into a file someone else put there: the caller cleared the
        // name, so whatever appears in between is refused.
        fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        return fd < 0 ? errno : 0;
    }
    int write(int fd, std::string_view data) override {
        const char* p = data.data();
        size_t left = data.size();
        while (left > 0) {
            ssize_t n = ::write(fd, p, left);
            if (n < 0) {
                if (errno == EINTR) continue;
                return errno;
            }
            // A zero-byte write on a regular file means the device took nothing more.
            if (n == 0) return ENOSPC;
            p += n;
            left -= size_t(n);
        }
        return 0;
    }
    int sync(int fd) override { return ::fsync(fd) < 0 ? errno : 0; }
    int close(int fd) override { return ::close(fd) < 0 ? errno : 0; }
    int rename(const std::string& from, const std::string& to) override {
        return ::rename(from.c_str(), to.c_str()) < 0 ? errno : 0;
    }
    int syncDirectory(const std::string& dir) override {
        int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0) return errno;
        int err = ::fsync(fd) < 0 ? errno : 0;
        ::close(fd);
        return err;
    }
    void remove(const std::string& path) override { ::unlink(path.c_str()); }
};
}  // namespace

std::string join(std::string_view dir, std::string_view name) {
    if (dir.empty()) return std::string(name);
    if (dir.back() == '/') return std::string(dir) + std::string(name);
    return std::string(dir) + "/" + std::string(name);
}

std::string parentDirectory(std::string_view path) {
    auto slash = path.find_last_of('/');
    if (slash == std::string_view::npos) return ".";
    if (slash == 0) return "/";
    return std::string(path.substr(0, slash));
}

void setSearchPaths(std::vector<std::string> p) { paths() = std::move(p); }
const std::vector<std::string>& searchPaths() { return paths(); }

bool staysInAssetFolders(std::string_view name) {
    if (name.front() == '/') return false;
    while (!name.empty()) {
        auto slash = name.find('/');
        if (name.substr(0, slash) == "..") return false;
        name.remove_prefix(slash == std::string_view::npos ? name.size() : slash + 1);
    }
    return true;
}

std::string fullPathFor(std::string_view name) {
    if (name.empty()) return {};
    // Names come from data files, which must not reach anything outside the pack.
    if (!staysInAssetFolders(name)) {
        log::error("files", "asset name " + std::string(name) +
                                " leaves the asset folders; it is not opened");
        return {};
    }
    std::error_code ec;
    for (const auto& dir : paths()) {
        std::string p = join(dir, name);
        if (std::filesystem::is_regular_file(p, ec)) return p;
    }
    return {};
}

std::string defaultAssetDirectory() {
    namespace fs = std::filesystem;
    // The binary this code is part of: the game's executable, or the bridge's shared library
    // when a host process loaded it.
    Dl_info self{};
    std::error_code ec;
    fs::path exe;
    if (dladdr(reinterpret_cast<void*>(&defaultAssetDirectory), &self) != 0 && self.dli_fname &&
        self.dli_fname[0] == '/') {
        exe = self.dli_fname;
    } else {
        // For the main executable the loader reports the name it was started by, which may be
        // relative to a folder it has left since; the kernel knows the real file.
        exe = fs::read_symlink("/proc/self/exe", ec);
    }
    const bool knowExe = !exe.empty() && exe.is_absolute();
    if (knowExe) exe = fs::weakly_canonical(exe, ec);
    const fs::path installed = exe.parent_path().parent_path() / "share" / "quillmere";
    if (knowExe && fs::is_directory(installed, ec)) return installed.string();
    if (const char* env = std::getenv("QM_ASSETS"); env && *env) return env;
    // Only a binary of this very build may fall back on the checkout it was built from: an
    // installed or copied game must never pick up a source tree that happens to be there.
    const std::string buildRoot = QM_BUILD_ROOT "/";
    if (knowExe && exe.string().compare(0, buildRoot.size(), buildRoot) == 0) {
        return QM_SOURCE_ASSET_DIR;
    }
    log::error("files", "no asset pack: neither " +
                            (knowExe ? installed.string() : std::string("../share/quillmere")) +
                            " beside the game nor $QM_ASSETS");
    return {};
}

std::optional<std::string> readAll(const std::string& path, FileKind kind) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    auto fail = [fd](int err) -> std::optional<std::string> {
        ::close(fd);
        errno = err;
        return std::nullopt;
    };
    struct stat st {};
    if (::fstat(fd, &st) != 0) return fail(errno);
    // A regular file is measured before anything is read; anything else (a pipe given as a
    // script) is measured as it is read.
    std::string out;
    if (S_ISREG(st.st_mode)) {
        if (!withinLimit(std::uint64_t(st.st_size), kind, path)) return fail(EFBIG);
        out.reserve(std::size_t(st.st_size));
    }
    char buffer[1 << 16];
    while (true) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            return fail(errno);
        }
        if (n == 0) break;
        // A file that grows while it is read.
        if (!withinLimit(out.size() + std::size_t(n), kind, path)) return fail(EFBIG);
        out.append(buffer, std::size_t(n));
    }
    ::close(fd);
    return out;
}

void setWritableDirectory(std::string dir) { writable() = std::move(dir); }
const std::string& writableDirectory() { return writable(); }
std::string writablePath(std::string_view fileName) { return join(writable(), fileName); }

std::string writableDirectoryFor(const char* xdgDataHome, const char* home,
                                 const char* userHome) {
    // Only absolute folders: a relative one would move with the folder the game starts in.
    auto usable = [](const char* dir) { return dir && *dir == '/'; };
    if (usable(xdgDataHome)) return join(xdgDataHome, "quillmere");
    if (usable(home)) return join(home, ".local/share/quillmere");
    if (usable(userHome)) return join(userHome, ".local/share/quillmere");
    return {};
}

std::string defaultWritableDirectory() {
    // Called once at start-up, before any other thread could ask the user database.
    const passwd* user = ::getpwuid(::getuid());
    return writableDirectoryFor(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"),
                                user ? user->pw_dir : nullptr);
}

bool useWritableDirectory(std::string dir) {
    setWritableDirectory(dir);
    // Said once for as long as the game has nowhere to save.
    static bool toldNoFolder = false;
    if (dir.empty()) {
        if (!toldNoFolder)
            log::error("files", "there is no home folder to keep the saved data in; the game "
                                "plays without saving");
        toldNoFolder = true;
        return false;
    }
    toldNoFolder = false;
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        log::error("files", "cannot create the writable directory " + dir + ": " + ec.message());
        return false;
    }
    if (::access(dir.c_str(), W_OK | X_OK) != 0) {
        log::error("files", "the writable directory " + dir + " is not writable: " +
                                errnoText(errno));
        return false;
    }
    return true;
}

std::string makeTemporaryDirectory(std::string_view prefix) {
    std::error_code ec;
    auto base = std::filesystem::temp_directory_path(ec);
    if (ec) base = "/tmp";
    std::string templ = join(base.string(), std::string(prefix) + "XXXXXX");
    if (!::mkdtemp(templ.data())) {
        log::error("files", "cannot make a temporary directory in " + base.string() + ": " +
                                errnoText(errno));
        return {};
    }
    return templ;
}

FileOps& systemFileOps() {
    static SystemFileOps ops;
    return ops;
}

namespace {

constexpr std::string_view kTemporarySuffix = ".tmp";
// No save takes anywhere near this long, so a temporary file this old belongs to a process
// that was killed or lost its power in the middle of a save.
constexpr auto kStaleAge = std::chrono::minutes(10);

// Unique per process and per call: concurrent writers of one file, in this process or in
// others sharing the folder, never meet at their temporary files.
std::string temporaryNameFor(const std::string& path) {
    static std::atomic<unsigned long> counter{0};
    return path + "." + std::to_string(::getpid()) + "." + std::to_string(++counter) +
           std::string(kTemporarySuffix);
}

bool allDigits(std::string_view text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

// A temporary file of `fileName` by this writer: "NAME.PID.COUNT.tmp", or "NAME.tmp" as
// earlier versions named it.
bool isTemporaryOf(std::string_view entry, std::string_view fileName) {
    if (entry.size() == fileName.size() + kTemporarySuffix.size())
        return entry.substr(0, fileName.size()) == fileName &&
               entry.substr(fileName.size()) == kTemporarySuffix;
    if (entry.size() <= fileName.size() + 1 + kTemporarySuffix.size() ||
        entry.substr(0, fileName.size()) != fileName || entry[fileName.size()] != '.' ||
        entry.substr(entry.size() - kTemporarySuffix.size()) != kTemporarySuffix)
        return false;
    std::string_view middle = entry.substr(fileName.size() + 1);
    middle.remove_suffix(kTemporarySuffix.size());
    const auto dot = middle.find('.');
    return dot != std::string_view::npos && allDigits(middle.substr(0, dot)) &&
           allDigits(middle.substr(dot + 1));
}

}  // namespace

int removeStaleTemporaries(const std::string& path, FileOps& ops) {
    namespace fs = std::filesystem;
    const std::string dir = parentDirectory(path);
    const std::string fileName = fs::path(path).filename().string();
    const auto now = std::chrono::system_clock::now();
    int removed = 0;
    std::error_code ec;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string entry = it->path().filename().string();
        if (!isTemporaryOf(entry, fileName)) continue;
        // Only plain files: anything else under such a name was not made by this writer.
        struct stat st {};
        const std::string full = join(dir, entry);
        if (::lstat(full.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
        const auto modified = std::chrono::system_clock::from_time_t(st.st_mtime);
        if (now - modified < kStaleAge) continue;
        ops.remove(full);
        ++removed;
    }
    if (removed > 0)
        log::warn("files", "removed " + std::to_string(removed) + " stale temporary file" +
                               (removed == 1 ? "" : "s") + " of " + path);
    return removed;
}

bool writeAtomically(const std::string& path, std::string_view data, FileOps& ops) {
    auto fail = [&](const std::string& step, int err) {
        log::error("files", "cannot save " + path + " (" + step + "): " + errnoText(err));
        return false;
    };
    removeStaleTemporaries(path, ops);
    // The name is fresh; a file already there is a leftover of a dead process whose number
    // came back, and the next count is tried.
    std::string tmp;
    int fd = -1;
    int err = EEXIST;
    for (int attempt = 0; attempt < 8 && err == EEXIST; ++attempt) {
        tmp = temporaryNameFor(path);
        err = ops.create(tmp, fd);
    }
    if (err) return fail("create", err);
    err = ops.write(fd, data);
    const char* step = "write";
    if (!err) {
        err = ops.sync(fd);
        step = "fsync";
    }
    if (err) {
        ops.close(fd);
        ops.remove(tmp);
        return fail(step, err);
    }
    if ((err = ops.close(fd))) {
        ops.remove(tmp);
        return fail("close", err);
    }
    // The only step that touches `path`: a link or a special file standing there is replaced,
    // never written through.
    if ((err = ops.rename(tmp, path))) {
        ops.remove(tmp);
        return fail("rename", err);
    }
    // The new file is in place; only its survival across a power cut is in doubt.
    if ((err = ops.syncDirectory(parentDirectory(path)))) return fail("fsync of the folder", err);
    return true;
}

DataFile readDataFile(const std::string& path, std::size_t maxBytes) {
    DataFile file;
    // Never through a link, and a FIFO or a device must not block the game or be read from.
    const int fd =
        ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        file.error = errno;
        file.outcome = errno == ENOENT ? DataFile::Missing
                       : errno == ELOOP ? DataFile::NotAFile
                                        : DataFile::Failed;
        return file;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        file.error = errno;
        file.outcome = DataFile::NotAFile;
        ::close(fd);
        return file;
    }
    file.bytes.resize(maxBytes + 1);
    std::size_t got = 0;
    while (got < file.bytes.size()) {
        const ssize_t n = ::read(fd, file.bytes.data() + got, file.bytes.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            file.error = errno;
            file.outcome = DataFile::Failed;
            file.bytes.clear();
            ::close(fd);
            return file;
        }
        if (n == 0) break;
        got += std::size_t(n);
    }
    ::close(fd);
    file.oversized = got > maxBytes;
    file.bytes.resize(std::min(got, maxBytes));
    file.outcome = DataFile::Read;
    return file;
}

}  // namespace qm::files

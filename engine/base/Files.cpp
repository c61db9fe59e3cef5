#include "engine/base/Files.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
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

std::string defaultWritableDirectory() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/')
        return join(xdg, "quillmere");
    if (const char* home = std::getenv("HOME"); home && *home)
        return join(home, ".local/share/quillmere");
    return join(std::filesystem::temp_directory_path().string(), "quillmere");
}

bool useWritableDirectory(std::string dir) {
    setWritableDirectory(dir);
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
// A crash leaves a stale temporary file; anything else under that name (a link, a folder) is
// not ours to write through either. Links and files are removed, a folder is moved aside.
int clearTemporaryName(const std::string& tmp, FileOps& ops) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::file_type type = fs::symlink_status(tmp, ec).type();
    if (type == fs::file_type::not_found) return 0;
    if (type != fs::file_type::directory) {
        ops.remove(tmp);
        return 0;
    }
    const std::string aside = tmp + ".folder";
    int err = ops.rename(tmp, aside);
    if (!err) log::warn("files", "a folder stood at " + tmp + "; it is moved to " + aside);
    return err;
}
}  // namespace

bool writeAtomically(const std::string& path, std::string_view data, FileOps& ops) {
    const std::string tmp = path + ".tmp";
    auto fail = [&](const std::string& step, int err) {
        log::error("files", "cannot save " + path + " (" + step + "): " + errnoText(err));
        return false;
    };
    if (int err = clearTemporaryName(tmp, ops)) return fail("moving the folder " + tmp + " aside", err);
    int fd = -1;
    if (int err = ops.create(tmp, fd)) return fail("create", err);
    int err = ops.write(fd, data);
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
    if ((err = ops.rename(tmp, path))) {
        ops.remove(tmp);
        return fail("rename", err);
    }
    // The new file is in place; only its survival across a power cut is in doubt.
    if ((err = ops.syncDirectory(parentDirectory(path)))) return fail("fsync of the folder", err);
    return true;
}

}  // namespace qm::files

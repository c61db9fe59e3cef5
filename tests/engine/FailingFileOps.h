#pragma once
#include <cerrno>

#include "engine/base/Files.h"

namespace qm::test {

enum class FileStep { None, Create, Write, Sync, Close, Rename, SyncDirectory };

inline const char* stepName(FileStep s) {
    static constexpr const char* names[] = {"None",  "Create", "Write",        "Sync",
                                            "Close", "Rename", "SyncDirectory"};
    return names[int(s)];
}

// The system's file operations, except that one step goes wrong. In Fail mode that step
// reports `error` (a failing write still puts half its bytes on disk, as a full disk does); in
// Crash mode nothing reaches the disk from that step on, as if the power went out there.
class FailingFileOps final : public files::FileOps {
public:
    enum class Mode { Fail, Crash };

    FileStep step = FileStep::None;
    Mode mode = Mode::Fail;
    int error = EIO;

    int create(const std::string& p, int& fd) override {
        if (hit(FileStep::Create)) return outcome();
        return sys().create(p, fd);
    }
    int write(int fd, std::string_view data) override {
        if (hit(FileStep::Write)) {
            if (mode == Mode::Fail) sys().write(fd, data.substr(0, data.size() / 2));
            return outcome();
        }
        return sys().write(fd, data);
    }
    int sync(int fd) override { return hit(FileStep::Sync) ? outcome() : sys().sync(fd); }
    int close(int fd) override {
        // Descriptors are closed even after a simulated crash so the test process leaks none.
        int err = sys().close(fd);
        return hit(FileStep::Close) ? outcome() : err;
    }
    int rename(const std::string& from, const std::string& to) override {
        return hit(FileStep::Rename) ? outcome() : sys().rename(from, to);
    }
    int syncDirectory(const std::string& dir) override {
        return hit(FileStep::SyncDirectory) ? outcome() : sys().syncDirectory(dir);
    }
    void remove(const std::string& p) override {
        if (!crashed_) sys().remove(p);
    }

private:
    static files::FileOps& sys() { return files::systemFileOps(); }
    bool hit(FileStep s) {
        if (s == step) crashed_ = mode == Mode::Crash;
        return s == step || crashed_;
    }
    int outcome() const { return mode == Mode::Crash ? 0 : error; }

    bool crashed_ = false;
};

}  // namespace qm::test

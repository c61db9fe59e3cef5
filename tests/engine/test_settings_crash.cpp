/*
 * Puts the store under real processes and file systems: children killed in the middle of flushes,
 * three writers sharing one file, and storage that is read-only or full. The process tests write a
 * counter together with values computed from it, so the parent can recompute them and tell a whole
 * file from a mixed one. Afterwards a fresh store reads the file back, or the parent parses the
 * bytes itself, to judge what is really on disk.
 */
#include <signal.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <thread>

#include "engine/services/Settings.h"
#include "tests/engine/FailingFileOps.h"
#include "tests/engine/ServicesFixture.h"

namespace qm::test {
namespace {

namespace fs = std::filesystem;

// Every flush writes a counter and text that depends on it, long enough (a few kilobytes) that
// kills land inside writes, so a reload can tell a whole file from a mixed or cut one.
std::string textFor(int n) { return std::string(2000 + n % 1000, char('a' + n % 26)); }

[[noreturn]] void flushForever(const std::string& file) {
    Settings s;
    s.open(file);
    // Resumes after the last saved counter, so n keeps rising across the killed children and a
    // fall can only mean that an older file returned.
    for (int n = s.getInt("n") + 1;; ++n) {
        s.setInt("n", n);
        // For n = 27 this is 2027 times the letter b, so length and letter both depend on n.
        s.setString("text", textFor(n));
        s.setFloat("volume", float(n % 100) / 100.0f);
        s.flush();
    }
}

using SettingsCrash = ServicesTest;

TEST_F(SettingsCrash, AThousandKillsWhileFlushingNeverLeaveABrokenFile) {
    const std::string file = path("settings.txt");
    std::mt19937 rng(20);
    int last = 0;
    for (int kill = 0; kill < 1000; ++kill) {
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        // The child never comes back from this call, so it cannot run the rest of the test as a
        // second parent.
        if (child == 0) flushForever(file);
        // Waits 200 to 3199 microseconds, so kills land at varying points; the fixed seed repeats
        // the same delays in each run.
        std::this_thread::sleep_for(std::chrono::microseconds(200 + rng() % 3000));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status));

        Settings s;
        const Settings::LoadReport report = s.open(file);
        ASSERT_FALSE(report.damaged()) << "after kill " << kill;
        const int n = s.getInt("n");
        // Equal is allowed, because a kill may land before the child's first flush took effect.
        ASSERT_GE(n, last) << "after kill " << kill << ": an older file came back";
        if (n > 0) {
            ASSERT_EQ(s.getString("text"), textFor(n)) << "after kill " << kill;
            ASSERT_EQ(s.getFloat("volume"), float(n % 100) / 100.0f);
        }
        last = n;
    }
    EXPECT_FALSE(fs::exists(file + ".bad"));
    // The writers got flushes through between the kills, so the kills met them at work.
    EXPECT_GT(last, 0);
}

// Three games on one data folder, each flushing its own values, and a fourth process reading
// the file the way a game starting at that moment does.
TEST_F(SettingsCrash, ThreeProcessesFlushingOneFolderFailNoFlushAndNeverShowAPartialFile) {
    const std::string file = path("settings.txt");
    constexpr int kWriters = 3, kFlushes = 300;
    {
        Settings first;
        first.open(file);
        // Gives the reader a file from its first read on; it holds no text yet, which the loop
        // below allows for.
        first.setInt("n", 0);
        ASSERT_TRUE(first.flush());
    }
    std::vector<pid_t> writers;
    for (int w = 0; w < kWriters; ++w) {
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            Settings s;
            s.open(file);
            // Capped at 255 for _exit, since the exit status keeps eight bits and 256 failures
            // would read as 0.
            int failed = 0;
            for (int n = 1; n <= kFlushes; ++n) {
                s.setInt("writer", w);
                s.setInt("n", n);
                // n * 3 + w differs for each writer and round (w = 2, n = 1 gives 5; w = 0, n = 2
                // gives 6), so values mixed from two writers show up.
                s.setString("text", textFor(n * kWriters + w));
                failed += !s.flush();
            }
            ::_exit(std::min(failed, 255));
        }
        writers.push_back(child);
    }
    int reads = 0, running = kWriters;
    while (running > 0) {
        const files::DataFile read = files::readDataFile(file, 1 << 20);
        ASSERT_EQ(read.outcome, files::DataFile::Read) << "read " << reads;
        Settings::LoadReport report;
        auto values = Settings::parse(read.bytes, report);
        ASSERT_FALSE(report.damaged()) << "read " << reads << " found " << read.bytes.size()
                                       << " bytes";
        if (values.count("text")) {
            const int n = std::get<int>(values.at("n")), w = std::get<int>(values.at("writer"));
            ASSERT_EQ(std::get<std::string>(values.at("text")), textFor(n * kWriters + w));
        }
        ++reads;
        for (pid_t& child : writers) {
            int status = 0;
            // A zero marks a child already collected; waitpid with 0 would wait for other children
            // instead. WNOHANG returns 0 while the child runs, so reading goes on.
            if (child == 0 || ::waitpid(child, &status, WNOHANG) != child) continue;
            EXPECT_TRUE(WIFEXITED(status));
            EXPECT_EQ(WEXITSTATUS(status), 0) << "flushes failed in one writer";
            child = 0;
            --running;
        }
    }
    RecordProperty("reads", reads);
    std::printf("%d flushes by %d processes, %d whole reads\n", kWriters * kFlushes, kWriters,
                reads);
    EXPECT_EQ(entries(), std::vector<std::string>{"settings.txt"});
}

// A folder of its own file system: read-only or nearly full. Root mounts a small tmpfs; anyone
// else gets a folder without write permission, and the full disk as an injected failure.
class SettingsStorage : public ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        dir = path("data");
        fs::create_directories(dir);
        // Mounting fails without the privilege, and mounted_ then sends the tests down the other
        // path.
        mounted_ = ::mount("tmpfs", dir.c_str(), "tmpfs", 0, "size=64k") == 0;
        file = dir + "/settings.txt";
    }
    void TearDown() override {
        if (mounted_) ::umount(dir.c_str());
        fs::permissions(dir, fs::perms::owner_all);
        ServicesTest::TearDown();
    }
    bool makeReadOnly() {
        if (mounted_) return ::mount("tmpfs", dir.c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, nullptr) == 0;
        fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec);
        return true;
    }
    std::string dir, file;
    bool mounted_ = false;
};

TEST_F(SettingsStorage, ReadOnlyFolderLogsAndKeepsTheValuesInMemory) {
    {
        Settings s;
        s.open(file);
        s.setInt("Completlevel", 2);
        ASSERT_TRUE(s.flush());
    }
    ASSERT_TRUE(makeReadOnly());
    Settings s;
    EXPECT_FALSE(s.open(file).damaged());
    EXPECT_EQ(s.getInt("Completlevel"), 2);
    s.setInt("Completlevel", 3);
    EXPECT_FALSE(s.flush());
    EXPECT_TRUE(logged("cannot save " + file + " (create)")) << "mounted: " << mounted_;
    EXPECT_EQ(s.getInt("Completlevel"), 3);
    Settings next;
    next.open(file);
    EXPECT_EQ(next.getInt("Completlevel"), 2);
}

TEST_F(SettingsStorage, FullDiskLogsKeepsTheOldFileAndSavesOnceThereIsRoom) {
    Settings s;
    FailingFileOps failing;
    failing.step = FileStep::Write;
    failing.error = ENOSPC;
    s.open(file);
    s.setInt("a", 1);
    ASSERT_TRUE(s.flush());
    const std::string filler = dir + "/filler";
    if (mounted_) {
        std::ofstream out(filler, std::ios::binary);
        const std::string block(1024, 'x');
        // Flushing after each block sends it to the file system, so the loop ends when the disk is
        // full.
        while (out.write(block.data(), std::streamsize(block.size())) && out.flush()) {}
    }
    Settings& store = s;
    Settings injected(failing);
    // On the real full disk the same store goes on; otherwise a second store with the injected
    // error opens the same file.
    Settings& full = mounted_ ? store : injected;
    if (!mounted_) full.open(file);
    full.setInt("a", 2);
    full.setString("big", std::string(8000, 'b'));
    EXPECT_FALSE(full.flush());
    EXPECT_TRUE(logged("No space left on device")) << "mounted: " << mounted_;
    EXPECT_EQ(full.getInt("a"), 2);
    for (const std::string& name : entries(dir))
        EXPECT_TRUE(name == "settings.txt" || name == "filler") << name << " is left over";
    Settings reread;
    EXPECT_FALSE(reread.open(file).damaged());
    EXPECT_EQ(reread.getInt("a"), 1);
    // Only the real disk can regain room here; the injected error stays set.
    if (mounted_) {
        fs::remove(filler);
        EXPECT_TRUE(full.flush());
        Settings after;
        after.open(file);
        EXPECT_EQ(after.getInt("a"), 2);
    }
}

}  // namespace
}  // namespace qm::test

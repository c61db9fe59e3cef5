#include <signal.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <thread>

#include "engine/render/Image.h"
#include "tests/engine/FailingFileOps.h"
#include "tests/engine/ServicesFixture.h"

namespace qm::test {
namespace {

namespace fs = std::filesystem;

// Noise compresses badly, so that a picture is a few hundred kilobytes and the kills land in
// the encoding, the writing and the rename alike.
Image noisePicture(unsigned seed, int width = 256, int height = 192) {
    std::mt19937 rng(seed);
    Image img{width, height, std::vector<uint8_t>(size_t(width) * size_t(height) * 4)};
    for (auto& byte : img.rgba) byte = uint8_t(rng());
    return img;
}

using PictureCrash = ServicesTest;

TEST_F(PictureCrash, KillsDuringSavesLeaveTheOldPictureOrTheNewOneWhole) {
    const std::string file = path("Image_Save.png");
    const Image pictures[2] = {noisePicture(1), noisePicture(2)};
    // The kills are spread over about two saves, however long a save takes on this machine.
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < 2; ++i) ASSERT_TRUE(png::writeFile(file, pictures[0]));
    const auto spread = std::chrono::duration_cast<std::chrono::microseconds>(
        std::chrono::steady_clock::now() - start);
    std::mt19937 rng(25);
    int shown = 0;  // the picture in the file
    int changed = 0, kept = 0;
    constexpr int kKills = 200;
    for (int kill = 0; kill < kKills; ++kill) {
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The share's own writer, saving the other picture first and then each in turn.
            for (int n = 1;; ++n) png::writeFile(file, pictures[(shown + n) % 2]);
        }
        std::this_thread::sleep_for(std::chrono::microseconds(rng() % (spread.count() + 1)));
        const int signal = kill % 2 ? SIGTERM : SIGKILL;
        ::kill(child, signal);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status));
        ASSERT_EQ(WTERMSIG(status), signal);

        auto saved = png::readFile(file);
        ASSERT_TRUE(saved) << "after kill " << kill;
        const int now = saved->rgba == pictures[0].rgba ? 0 : 1;
        ASSERT_EQ(saved->rgba, pictures[now].rgba) << "after kill " << kill << ": neither picture";
        ++(now == shown ? kept : changed);
        shown = now;
    }
    std::printf("%d kills during saves: %d changed the picture, %d left it as it was\n", kKills,
                changed, kept);
    // Saves finished between some kills and not between others: the kills met them at work.
    EXPECT_GT(changed, 0);
    EXPECT_GT(kept, 0);
    for (const std::string& name : entries())
        EXPECT_TRUE(name == "Image_Save.png" || name.starts_with("Image_Save.png."))
            << name << " is not the picture or a temporary file of a killed save";
}

// Root mounts a small tmpfs and fills it up; anyone else gets an injected ENOSPC.
class PictureStorage : public ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        dir = path("data");
        fs::create_directories(dir);
        mounted_ = ::mount("tmpfs", dir.c_str(), "tmpfs", 0, "size=1m") == 0;
    }
    void TearDown() override {
        if (mounted_) ::umount(dir.c_str());
        ServicesTest::TearDown();
    }
    std::string dir;
    bool mounted_ = false;
};

TEST_F(PictureStorage, AFullDiskKeepsTheEarlierPictureAndLeavesNoDebris) {
    const std::string file = dir + "/Image_Save.png";
    const Image old = noisePicture(1), next = noisePicture(2, 400, 300);
    ASSERT_TRUE(png::writeFile(file, old));
    FailingFileOps failing;
    failing.step = FileStep::Write;
    failing.error = ENOSPC;
    const std::string filler = dir + "/filler";
    if (mounted_) {
        std::ofstream out(filler, std::ios::binary);
        const std::string block(4096, 'x');
        while (out.write(block.data(), std::streamsize(block.size())) && out.flush()) {}
    }
    files::FileOps& ops = mounted_ ? files::systemFileOps() : failing;

    EXPECT_FALSE(png::writeFile(file, next, ops));

    EXPECT_TRUE(logged("cannot save " + file + " (write): No space left on device"))
        << "mounted: " << mounted_;
    auto kept = png::readFile(file);
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->rgba, old.rgba);
    const std::vector<std::string> expected =
        mounted_ ? std::vector<std::string>{"Image_Save.png", "filler"}
                 : std::vector<std::string>{"Image_Save.png"};
    EXPECT_EQ(entries(dir), expected) << "no temporary file is left";
    if (mounted_) {
        fs::remove(filler);
        ASSERT_TRUE(png::writeFile(file, next));
        EXPECT_EQ(png::readFile(file)->rgba, next.rgba);
    }
}

}  // namespace
}  // namespace qm::test

#include <gtest/gtest.h>

#include <cstdio>

#include "engine/base/Files.h"
#include "engine/base/Log.h"
#include "engine/base/Trace.h"
#include "engine/services/Audio.h"
#include "engine/services/RecordingHost.h"
#include "engine/services/Settings.h"
#include "platform/headless/TraceWriter.h"
#include "tests/platform/PlatformTestUtil.h"

namespace qm::runner {
namespace {

// The stamp is frame / 60 to three decimals: frame 61 gives 1.01666..., written 1.017. A newline
// within the details is written as \n so that an event stays on one line, and empty details leave
// no trailing space.
TEST(TraceLineTest, StampIsTheFrameClockWithThreeDecimals) {
    struct Case {
        uint64_t frame;
        const char* kind;
        const char* details;
        const char* line;
    };
    const Case cases[] = {
        {0, "scene", "DemoLayer", "0.000 scene DemoLayer\n"},
        {1, "effect", "stopall", "0.017 effect stopall\n"},
        {61, "host", "showMore", "1.017 host showMore\n"},
        {36000, "music", "stop", "600.000 music stop\n"},
        {90, "log", "\"two\nlines\"", "1.500 log \"two\\nlines\"\n"},
        {3, "flush", "", "0.050 flush\n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TraceWriter::line(c.frame, c.kind, c.details), c.line);
}

class TraceWriterTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = test::scratchDir();
        path_ = dir_ + "/trace.txt";
        out_ = std::fopen(path_.c_str(), "w");
        ASSERT_NE(out_, nullptr);
        writer_ = std::make_unique<TraceWriter>(out_);
        writer_->install();
        Audio::instance().reset();
        Audio::instance().setBackend(std::make_unique<RecordingAudioBackend>());
        setHost(&host_);
    }
    void TearDown() override {
        // Runs a second time after finish(), so uninstall() has to bear being called twice.
        writer_->uninstall();
        if (out_) std::fclose(out_);
        Audio::instance().reset();
        // The global host points at a member of this fixture and would dangle once the fixture is
        // destroyed.
        setHost(nullptr);
    }
    std::string finish() {
        // Detached before the file is closed, so that no later event is written to a closed file.
        // Closing also flushes the buffer, without which the text read back could be incomplete.
        // Clearing out_ keeps TearDown from closing it again.
        writer_->uninstall();
        std::fclose(out_);
        out_ = nullptr;
        return test::readFile(path_);
    }

    std::string dir_, path_;
    std::FILE* out_ = nullptr;
    std::unique_ptr<TraceWriter> writer_;
    RecordingHost host_;
};

TEST_F(TraceWriterTest, EveryKindWritesItsLineAndPassesTheChecker) {
    // The sound only has to be found, not decoded, so any file content will do.
    files::setSearchPaths({dir_});
    test::writeFile(dir_ + "/bell.mp3", "not decoded by the recorder");
    Settings::instance().open(dir_ + "/settings.txt");

    host().call({HostClass::Activity, "showMore", {}, HostReturns::Activity});
    host().call({HostClass::Activity, "call_multilang", "13"});
    writer_->setFrame(30);
    host().messageBox("AdColony ad Available", "AdColony \"ad\" Available");
    log::debug("\n12.0*POSX,3.5*POSY");
    // Logged with the tag "asset" but not a missing asset: only the assetMissing call below adds
    // to the count of 1 checked at the end.
    log::warn("asset", "something odd");
    Audio::instance().playMusic("bell.mp3");
    unsigned id = Audio::instance().playEffect("bell.mp3", SoundRepeat::Once);
    Audio::instance().stopEffect(id);
    Audio::instance().setMusicVolume(0.5f);
    writer_->setFrame(61);
    Settings::instance().setBool("isAdColonyAdAvailable", true);
    Settings::instance().flush();
    trace::assetMissing("gone.png");
    trace::emit("save", trace::quote("Image_Save.png"));
    trace::emit("scene", "DemoLayer");

    std::string text = finish();
    const char* expected[] = {
        "0.000 host showMore\n",
        "0.000 host call_multilang \"13\"\n",
        "0.500 messagebox \"AdColony ad Available\" \"AdColony \\\"ad\\\" Available\"\n",
        "0.500 log \"\\n12.0*POSX,3.5*POSY\"\n",
        "0.500 log \"asset: something odd\"\n",
        "0.500 music play \"bell.mp3\" loop\n",
        "0.500 effect play \"bell.mp3\" id=1 once\n",
        "0.500 effect stop id=1\n",
        "0.500 music volume 0.5\n",
        "1.017 settings set isAdColonyAdAvailable true\n",
        "1.017 settings flush\n",
        "1.017 asset missing \"gone.png\"\n",
        "1.017 save \"Image_Save.png\"\n",
        "1.017 scene DemoLayer\n",
    };
    std::size_t at = 0;
    for (const char* line : expected) {
        std::size_t found = text.find(line, at);
        EXPECT_NE(found, std::string::npos) << "missing or out of order: " << line << text;
        // A missing line leaves the position where it was, so the lines after it are still checked
        // and one run reports every gap.
        if (found != std::string::npos) at = found;
    }
    EXPECT_EQ(writer_->missingAssets(), 1u);
    EXPECT_TRUE(writer_->ok());
    std::string report;
    EXPECT_TRUE(test::checkTrace("trace", path_, report)) << report;
}

TEST_F(TraceWriterTest, RecordingHostKeepsTheCallsForTests) {
    host().call({HostClass::ShareBridge, "SaveImageAndroidJNI", "Image_Save.png"});
    host().call({HostClass::Activity, "getInstance", {}, HostReturns::Activity});
    host().messageBox("t", "x");
    // A call with an argument is listed as name, space, argument, one without as the bare name.
    // Message boxes are kept in a list of their own.
    EXPECT_EQ(host_.callNames(),
              (std::vector<std::string>{"SaveImageAndroidJNI Image_Save.png", "getInstance"}));
    ASSERT_EQ(host_.messageBoxes().size(), 1u);
    EXPECT_EQ(host_.messageBoxes()[0].second, "x");
    host_.setLanguageCode("de");
    EXPECT_EQ(host().deviceLanguageCode(), "de");
}

TEST(TraceWriterFailureTest, AFailedWriteIsReported) {
    // On Linux, writes to this device fail as if the disk were full.
    std::FILE* full = std::fopen("/dev/full", "w");
    if (!full) GTEST_SKIP() << "no /dev/full";
    // Without buffering the write fails inside event(). A buffered one would seem to succeed until
    // the file is flushed, and ok() would still be true.
    std::setvbuf(full, nullptr, _IONBF, 0);
    TraceWriter writer(full);
    writer.event("scene", "DemoLayer");
    EXPECT_FALSE(writer.ok());
    std::fclose(full);
}

}  // namespace
}  // namespace qm::runner

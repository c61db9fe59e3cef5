// The runner binary (built on the engine demo) driven as people and the scenario tests use it.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/platform/PlatformTestUtil.h"

namespace qm::test {
namespace {

// What one run of the runner leaves behind, as read back by run() after the process has ended.
struct Outcome {
    // Stays -1 when the process did not exit by itself, for example when a signal ended it, so a
    // crash never passes for one of the expected codes 0, 1 or 2.
    int code = -1;
    std::string trace;
    std::string errors;
};

// Every test has a folder of its own, which is also the runner's working directory. Relative names
// in scripts and options therefore land there, and the tests read them back under dir_.
class RunnerCliTest : public ::testing::Test {
protected:
    void SetUp() override { dir_ = scratchDir(); }
    void TearDown() override {
        // With an error code remove_all reports a failure here instead of throwing, so a folder
        // that cannot be removed does not fail the test.
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

    // Runs the runner on `script` with `args` (the trace goes to dir/trace.txt unless args
    // name another).
    Outcome run(const std::string& script, const std::string& args = "--no-render") {
        // The folder lasts for the whole test, so a second run writes over the script, trace and
        // errors of the first. Outcome holds their text, which keeps earlier results usable.
        writeFile(dir_ + "/s.script", script);
        bool ownTrace = args.find("--trace") == std::string::npos;
        // The script is passed by its bare name after the cd, which is why the expected messages
        // begin with "s.script:" and not with a temporary path.
        std::string cmd = std::string("cd '") + dir_ + "' && '" + QM_RUNNER_BIN +
                          "' --script s.script " + args +
                          (ownTrace ? " --trace trace.txt" : "") + " 2>errors.txt";
        Outcome r;
        int status = std::system(cmd.c_str());
        // std::system gives a wait status, not the exit code; WEXITSTATUS has a meaning only once
        // WIFEXITED holds.
        r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        r.trace = readFile(dir_ + "/trace.txt");
        r.errors = readFile(dir_ + "/errors.txt");
        return r;
    }

    std::string dir_;
};

// Each wanted line occurs, in this order, in the trace.
void expectLines(const std::string& trace, const std::vector<std::string>& wanted) {
    std::size_t at = 0;
    for (const std::string& w : wanted) {
        // The added newline pins the end of the line and the check below pins its start, so a
        // wanted text that is only part of a longer line does not count.
        std::size_t found = trace.find(w + "\n", at);
        if (found == std::string::npos || (found > 0 && trace[found - 1] != '\n')) {
            ADD_FAILURE() << "missing or out of order: " << w << "\n" << trace;
            return;
        }
        // Leaves the position on the newline that ends the match. The next search begins behind
        // this line, so a line wanted twice must occur twice.
        at = found + w.size();
    }
}

// Times are frame counts over 60. The tap ends at frame 3 (0.050), 30 frames of waiting lead to
// frame 33 (0.550), and the 3 frames spent in the background lead to 36 (0.600), where the
// foreground line is stamped.
TEST_F(RunnerCliTest, ClockStartsAtLaunchAndAdvancesInTheBackgroundToo) {
    Outcome r = run(
        "frame 2\n"
        "tap 760 250\n"           // down stamped at frame 2, the bell rings on release at 3
        "wait 0.5\n"              // inside frame 30 the demo's half-second timer fires
        "background\n"
        "frame 3\n"
        "foreground\n"
        "host saveShareCallback\n");
    ASSERT_EQ(r.code, 0) << r.errors;
    expectLines(r.trace, {
                             "0.000 host setTrackerWithTrackingId \"UA-DEMO-1\"",
                             "0.000 host call_multilang \"13\"",
                             "0.000 scene DemoLayer",
                             "0.050 log \"demo: bell rang\"",
                             "0.050 host showInterstitialAd",
                             "0.500 log \"demo: ready\"",
                             "0.550 log \"demo: background\"",
                             "0.600 log \"demo: foreground\"",
                             "0.600 log \"Sharing Done\"",
                         });
}

TEST_F(RunnerCliTest, TraceAndDumpFitTheFormats) {
    // The wait ends at 0.700 and the tap takes one frame, so the touch goes down at 0.717. The
    // quarter-second move is 15 steps: the first reaches 100 + 200/15 = 113.3 and 100 + 300/15 =
    // 120, the last is stamped 14 frames later at 0.950, and the release follows at 0.967.
    Outcome r = run("wait 0.7\ntap 760 250\ndown 100 100\nmoveto 300 400 0.25\nup\n"
                "host isAdColonyAdAvailable\nhost AdColonyVideoShown\nhost ScaleMyView 49\n"
                "back\nsurface\nwait 1\ndump tree.txt\n",
                "--no-render --data-dir data");
    ASSERT_EQ(r.code, 0) << r.errors;
    std::string report;
    EXPECT_TRUE(checkTrace("trace", dir_ + "/trace.txt", report)) << report;
    EXPECT_TRUE(checkTrace("dump", dir_ + "/tree.txt", report)) << report;
    expectLines(r.trace, {"0.717 log \"demo: touch began 100.0,100.0\"",
                          "0.717 log \"demo: touch moved 113.3,120.0\"",
                          "0.950 log \"demo: touch moved 300.0,400.0\"",
                          "0.967 log \"demo: touch ended 300.0,400.0\"",
                          "0.967 settings set isAdColonyAdAvailable true",
                          "0.967 settings flush", "0.967 log \"demo: back\"",
                          "0.967 host getInstance", "0.967 log \"demo: graphics restored\""});
    // Starting the game writes this scene line too, so the search begins at the restore and not at
    // the top of the trace.
    EXPECT_EQ(r.trace.find("scene DemoLayer", r.trace.find("graphics restored")),
              std::string::npos)
        << "a new surface must not restart the game";
    EXPECT_NE(readFile(dir_ + "/data/settings.txt").find("isAdColonyAdAvailable"),
              std::string::npos);
}

TEST_F(RunnerCliTest, ScriptPointsAreDesignPointsAtAnyWindowSize) {
    for (const char* size : {"1280x720", "512x300", "2048x1536"}) {
        SCOPED_TRACE(size);
        // Neither the points nor the expected lines depend on the size. The second tap begins in
        // the frame in which the first is released, hence both lines at 0.017.
        Outcome r = run("tap 760 250\ntap 100 668\n", std::string("--no-render --size ") + size);
        ASSERT_EQ(r.code, 0) << r.errors;
        expectLines(r.trace, {"0.017 log \"demo: bell rang\"",
                              "0.017 log \"demo: touch began 100.0,668.0\"",
                              "0.033 log \"demo: touch ended 100.0,668.0\""});
    }
}

TEST_F(RunnerCliTest, OptionsReachTheGame) {
    // The language option changes the number sent at launch: "10" here, "13" in the first test,
    // which gives no language. An argument that is not a number arrives as 0.
    Outcome r = run("host ScaleMyView abc\nhost ScaleMyView 75\n", "--no-render --lang de");
    ASSERT_EQ(r.code, 0) << r.errors;
    expectLines(r.trace, {"0.000 host call_multilang \"10\"", "0.000 log \"0 View Scale\"",
                          "0.000 log \"75 View Scale\""});

    // Without --script the runner reads standard input, and without --trace it writes the trace to
    // standard output. run() always names both, so the command is built by hand.
    writeFile(dir_ + "/piped.script", "wait 0.5\n");
    std::string cmd = "cd '" + dir_ + "' && '" + QM_RUNNER_BIN +
                      "' --no-render < piped.script > piped.txt";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    EXPECT_NE(readFile(dir_ + "/piped.txt").find("0.500 log \"demo: ready\"\n"),
              std::string::npos);
}

TEST_F(RunnerCliTest, SameScriptAndSeedGiveTheSameTrace) {
    const std::string script = "wait 1\ntap 760 250\ndown 10 10\nmoveto 500 500 1\nup\n";
    Outcome a = run(script, "--no-render --seed 42");
    Outcome b = run(script, "--no-render --seed 42");
    ASSERT_EQ(a.code, 0) << a.errors;
    // Compares the whole text, so the time stamps and the order of lines must agree as well.
    EXPECT_EQ(a.trace, b.trace);
}

TEST_F(RunnerCliTest, StrictFailsOnlyWhenAnAssetIsMissing) {
    std::filesystem::create_directories(dir_ + "/empty");
    // An empty asset folder is no failure by itself: this script ends without a missing asset
    // being counted, while the bell tapped in the next two runs needs a sound.
    Outcome quiet = run("wait 0.2\n", "--no-render --strict --assets empty");
    EXPECT_EQ(quiet.code, 0) << quiet.errors;
    Outcome lax = run("tap 760 250\n", "--no-render --assets empty");
    EXPECT_EQ(lax.code, 0) << lax.errors;
    EXPECT_NE(lax.trace.find("asset missing \"Other button.mp3\""), std::string::npos);
    Outcome strict = run("tap 760 250\n", "--no-render --strict --assets empty");
    EXPECT_EQ(strict.code, 1);
    EXPECT_NE(strict.errors.find("1 asset(s) missing (--strict)"), std::string::npos)
        << strict.errors;
    EXPECT_NE(strict.trace.find("asset missing \"Other button.mp3\""), std::string::npos)
        << "the trace is still written in full";
}

// Exit code 1 stands for trouble with a script's commands, including a dump that cannot be
// written; 2 stands for bad options and for files named by options that cannot be opened.
TEST_F(RunnerCliTest, BadInputStopsWithAClearMessage) {
    struct Case {
        const char* script;
        const char* args;
        int code;
        const char* message;
    };
    const Case cases[] = {
        {"wait 1\nbogus 1 2\n", "--no-render", 1, "s.script:2: unknown command 'bogus'"},
        {"tap x 2\n", "--no-render", 1, "s.script:1: 'x' is not a number"},
        {"move 1 2\n", "--no-render", 1, "s.script:1: 'move' needs a touch that is down"},
        {"down 1 2\ntap 3 4\n", "--no-render", 1, "s.script:2: a touch is already down"},
        {"down 1 2\ndown 3 4 finger 1\nup finger 2\n", "--no-render", 1,
         "s.script:3: 'up' needs finger 2 that is down ('down X Y finger 2' first)"},
        {"down 1 2 finger 1\ntap 1 2\ntap 3 4 finger 1\n", "--no-render", 1,
         "s.script:3: finger 1 is already down (end it with 'up finger 1' first)"},
        {"dump no/such/folder/tree.txt\n", "--no-render", 1,
         "s.script:1: cannot write dump 'no/such/folder/tree.txt'"},
        {"wait 1\n", "--no-render --trace /no/such/folder/trace.txt", 2,
         "cannot write trace '/no/such/folder/trace.txt'"},
        {"wait 1\n", "--no-render --size 0x768", 2, "--size needs WxH"},
        {"wait 1\n", "--no-render --view-policy wide", 2, "--view-policy needs 'stretch' or 'keep'"},
        {"wait 1\n", "--no-render --seed -3", 2, "--seed needs a whole number"},
        {"wait 1\n", "--no-render --speed 2", 2, "unknown option '--speed'"},
        {"wait 1\n", "--no-render --lang", 2, "--lang needs a value"},
        {"wait 1\n", "--no-render --stats /no/such/folder/stats.txt", 2,
         "cannot write statistics '/no/such/folder/stats.txt'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script + std::string(" / ") + c.args);
        Outcome r = run(c.script, c.args);
        EXPECT_EQ(r.code, c.code);
        EXPECT_NE(r.errors.find(c.message), std::string::npos) << r.errors;
    }

    std::string cmd = "cd '" + dir_ + "' && '" + QM_RUNNER_BIN +
                      "' --no-render --script missing.script 2>errors.txt";
    int status = std::system(cmd.c_str());
    EXPECT_EQ(WEXITSTATUS(status), 2);
    EXPECT_NE(readFile(dir_ + "/errors.txt").find("cannot read script 'missing.script'"),
              std::string::npos);
}

// With rendering, so that the figures come from the GPU renderer.
TEST_F(RunnerCliTest, StatsGiveOneLinePerGameSecondAndLeaveTheTraceAlone) {
    Outcome plain = run("wait 2.5\n", "");
    Outcome counted = run("wait 2.5\n", "--stats stats.txt");
    ASSERT_EQ(counted.code, 0) << counted.errors;
    EXPECT_EQ(counted.trace, plain.trace);
    std::string stats = readFile(dir_ + "/stats.txt");
    std::vector<std::string> lines;
    // Only text closed by a newline becomes a line; a rest without one would be left out.
    for (std::size_t at = 0, end; (end = stats.find('\n', at)) != std::string::npos; at = end + 1)
        lines.push_back(stats.substr(at, end - at));
    // 2.5 seconds give two lines, since the last half second does not fill a game second.
    ASSERT_EQ(lines.size(), 2u) << stats;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE(lines[i]);
        // rfind from position 0 can match only at the start, so this asks whether the line begins
        // with its second, "1.000" and then "2.000".
        EXPECT_EQ(lines[i].rfind(std::to_string(i + 1) + ".000 frame_ms=", 0), 0u);
        // The equals sign and the closing space make this match a count of exactly 0, not one such
        // as 10.
        EXPECT_EQ(lines[i].find(" draw_calls=0 "), std::string::npos) << "the demo draws";
        for (const char* field : {" frame_ms_max=", " quads=", " fill=", " nodes=", " textures=",
                                  " texture_MB=", " texture_cpu_MB=", " rss_MB="})
            EXPECT_NE(lines[i].find(field), std::string::npos) << field;
    }
}

TEST_F(RunnerCliTest, ScriptErrorsStopBeforeTheGameStarts) {
    // The first line is valid and the second lacks a coordinate. The empty trace shows that the
    // whole script is parsed before its first command runs.
    Outcome r = run("wait 1\ntap 1\n");
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.trace, "") << "a script that does not parse runs nothing";
}

TEST_F(RunnerCliTest, ShotWithoutRenderingIsSkippedWithAWarning) {
    // Rendering is off through run()'s default arguments. The skipped shot leaves only a warning
    // with its script line, and the exit code stays 0.
    Outcome r = run("wait 0.1\nshot frame.png\n");
    EXPECT_EQ(r.code, 0);
    EXPECT_NE(r.errors.find("s.script:2: shot 'frame.png' skipped: rendering is off"),
              std::string::npos)
        << r.errors;
    EXPECT_FALSE(std::filesystem::exists(dir_ + "/frame.png"));
}

}  // namespace
}  // namespace qm::test

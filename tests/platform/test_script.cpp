/*
 * Feeds short scripts to parseScript and checks the commands or the error text that come back.
 * Most tests run a table of one-line cases, each under a SCOPED_TRACE so a failure names the line
 * that caused it. Accepted lines go through parseOne, which insists on exactly one command, and
 * the tests then compare its fields. Refused lines are placed after two harmless lines, so that
 * the reported line number is tested along with the message.
 */
#include <gtest/gtest.h>

#include "platform/headless/Script.h"

namespace qm::runner {
namespace {

using K = Command::Kind;

// Uses EXPECT rather than ASSERT because a fatal assertion can't return from a function that has a
// return value. After a failed parse the test therefore goes on, and an empty list gives a default
// Command instead of calling front() on an empty vector.
Command parseOne(const std::string& line) {
    Script s;
    std::string error;
    EXPECT_TRUE(parseScript(line, "t.script", s, error)) << line << ": " << error;
    EXPECT_EQ(s.commands.size(), 1u) << line;
    return s.commands.empty() ? Command{} : s.commands.front();
}

TEST(ScriptTest, GoodLines) {
    struct Case {
        const char* line;
        K kind;
        // Durations are stored as frames at 60 a second: "wait 1.5" gives 90, and the half second
        // of "moveto 100 200 0.5" gives 30. Commands without a duration must leave this 0.
        uint64_t frames;
        bool hasPoint;
        Vec2 point;
        const char* text;  // host name + argument, or the file
    };
    // Besides the plain forms, these rows pin down that coordinates may be negative or in exponent
    // form, that "up" works with or without a point, and that a # inside quotes belongs to the
    // file name instead of starting a comment.
    const Case cases[] = {
        {"wait 1.5", K::Wait, 90, false, {}, ""},
        {"wait 0", K::Wait, 0, false, {}, ""},
        {"wait 0.01", K::Wait, 1, false, {}, ""},  // rounds to the nearest frame
        {"wait 600", K::Wait, 36000, false, {}, ""},
        {"frame", K::Frame, 1, false, {}, ""},
        {"frame 12", K::Frame, 12, false, {}, ""},
        {"tap 512 384", K::Tap, 0, true, {512, 384}, ""},
        {"tap -10 20.5", K::Tap, 0, true, {-10, 20.5f}, ""},
        {"down 1 2", K::Down, 0, true, {1, 2}, ""},
        {"move 3e2 4", K::Move, 0, true, {300, 4}, ""},
        {"up", K::Up, 0, false, {}, ""},
        {"up 5 6", K::Up, 0, true, {5, 6}, ""},
        {"moveto 100 200 0.5", K::MoveTo, 30, true, {100, 200}, ""},
        {"back", K::Back, 0, false, {}, ""},
        {"background", K::Background, 0, false, {}, ""},
        {"foreground", K::Foreground, 0, false, {}, ""},
        {"surface", K::Surface, 0, false, {}, ""},
        {"host ScaleMyView 50", K::Host, 0, false, {}, "ScaleMyView 50"},
        {"host ScaleMyView abc", K::Host, 0, false, {}, "ScaleMyView abc"},
        {"host saveShareCallback", K::Host, 0, false, {}, "saveShareCallback "},
        {"host AdColonyVideoShown", K::Host, 0, false, {}, "AdColonyVideoShown "},
        {"shot out.png", K::Shot, 0, false, {}, "out.png"},
        {"dump \"my tree #1.txt\"", K::Dump, 0, false, {}, "my tree #1.txt"},
        {"\t tap 1 2   # press the bell", K::Tap, 0, true, {1, 2}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        Command cmd = parseOne(c.line);
        EXPECT_EQ(cmd.kind, c.kind);
        EXPECT_EQ(cmd.frames, c.frames);
        EXPECT_EQ(cmd.hasPoint, c.hasPoint);
        EXPECT_FLOAT_EQ(cmd.point.x, c.point.x);
        EXPECT_FLOAT_EQ(cmd.point.y, c.point.y);
        // A host command without an argument still gets the joining space, which is why its
        // expected text ends in one, as in "saveShareCallback ". For the other kinds the file is
        // compared, so "" also checks that no file was set.
        std::string text = cmd.kind == K::Host ? cmd.name + " " + cmd.argument : cmd.file;
        EXPECT_EQ(text, c.text);
    }
}

TEST(ScriptTest, TouchesEndingInFingerNPlayThatTouchId) {
    struct Case {
        const char* line;
        K kind;
        int finger;
        bool hasPoint;
    };
    // Without the suffix the finger is 0, the same as an explicit "finger 0". The row "up finger
    // 1" shows that the suffix alone doesn't count as a point.
    const Case cases[] = {
        {"tap 1 2", K::Tap, 0, true},
        {"tap 1 2 finger 3", K::Tap, 3, true},
        {"down 1 2 finger 9", K::Down, 9, true},
        {"move 1 2 finger 1", K::Move, 1, true},
        {"up finger 1", K::Up, 1, false},
        {"up 1 2 finger 0", K::Up, 0, true},
        {"moveto 1 2 0.5 finger 2", K::MoveTo, 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        Command cmd = parseOne(c.line);
        EXPECT_EQ(cmd.kind, c.kind);
        EXPECT_EQ(cmd.finger, c.finger);
        EXPECT_EQ(cmd.hasPoint, c.hasPoint);
        if (c.hasPoint) {
            EXPECT_EQ(cmd.point, Vec2(1, 2));
        }
    }
}

TEST(ScriptTest, CommentsAndBlankLinesKeepLineNumbers) {
    Script s;
    std::string error;
    ASSERT_TRUE(parseScript("# a session\n\nwait 1\n   \r\ntap 1 2 # bell\n#end", "x", s, error));
    ASSERT_EQ(s.commands.size(), 2u);
    EXPECT_EQ(s.commands[0].line, 3);
    EXPECT_EQ(s.commands[1].line, 5);
    // The same Script still holds two commands here, so this also checks that a parse replaces the
    // old contents and that an empty script is valid.
    ASSERT_TRUE(parseScript("", "empty", s, error));
    EXPECT_TRUE(s.commands.empty());
}

TEST(ScriptTest, BadLinesNameTheLineAndTheFault) {
    struct Case {
        const char* line;
        const char* message;
    };
    // Each message is a fragment that must occur somewhere in the error. Overflow is covered
    // twice: 1e400 doesn't fit a double and is no number at all, while 1e9 is a number but refused
    // as a duration.
    const Case cases[] = {
        {"jump 1 2", "unknown command 'jump'"},
        {"Tap 1 2", "unknown command 'Tap'"},
        {"tap 1", "missing arguments: tap X Y"},
        {"tap 1 2 3", "too many arguments: tap X Y"},
        {"tap a 2", "'a' is not a number"},
        {"tap 1 2x", "'2x' is not a number"},
        {"tap nan 2", "'nan' is not a number"},
        {"down inf 2", "'inf' is not a number"},
        {"move 1e400 2", "'1e400' is not a number"},
        {"moveto 1 2", "missing arguments: moveto X Y S"},
        {"moveto 1 2 -1", "'-1' is not a duration"},
        {"wait", "missing arguments: wait S"},
        {"wait -0.5", "'-0.5' is not a duration"},
        {"wait 1e9", "'1e9' is not a duration"},
        {"wait soon", "'soon' is not a number"},
        {"frame 1.5", "'1.5' is not a frame count"},
        {"frame -2", "'-2' is not a frame count"},
        {"frame 99999999999999", "is not a frame count"},
        {"up 5", "missing arguments: up [X Y]"},
        {"tap 1 2 finger 10", "'10' is not a finger from 0 to 9"},
        {"down 1 2 finger -1", "'-1' is not a finger from 0 to 9"},
        {"up finger", "missing arguments: up [X Y]"},
        {"wait 1 finger 2", "too many arguments: wait S"},
        {"back now", "too many arguments: back"},
        {"host", "missing arguments: host NAME [ARG]"},
        {"host Reboot", "unknown host callback 'Reboot'"},
        {"host ScaleMyView", "missing arguments: host ScaleMyView ARG"},
        {"host saveShareCallback 1", "host saveShareCallback takes no argument"},
        {"shot", "missing arguments: shot FILE"},
        {"dump \"unclosed.txt", "unterminated quote"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        Script s;
        std::string error;
        EXPECT_FALSE(parseScript(std::string("wait 1\n\n") + c.line, "s.script", s, error));
        EXPECT_EQ(error.rfind("s.script:3: ", 0), 0u) << error;
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace qm::runner

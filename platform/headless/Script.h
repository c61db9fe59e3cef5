#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Geometry.h"

namespace qm::runner {

// One line of a runner script. Points are design points; durations are already whole frames
// of 1/60 s (a duration rounds to the nearest frame).
struct Command {
    enum class Kind {
        Wait, Frame, Tap, Down, Move, Up, MoveTo, Back, Background, Foreground, Surface, Host,
        Shot, Dump
    };
    Kind kind = Kind::Frame;
    int line = 0;
    uint64_t frames = 0;   // wait, frame, moveto
    Vec2 point;            // tap, down, move, up (when hasPoint), moveto
    bool hasPoint = false;
    int finger = 0;        // tap, down, move, up, moveto: the touch id, 0 to kMaxFinger
    std::string name;      // host: the callback
    std::string argument;  // host: ScaleMyView's argument, as written
    std::string file;      // shot, dump
};

struct Script {
    std::string name;  // for messages: "file:line: ..."
    std::vector<Command> commands;
};

constexpr double kFrameSeconds = 1.0 / 60.0;
// Ten fingers: a touch command ending in `finger N` plays touch id N.
constexpr int kMaxFinger = 9;

// Parses a whole script. On the first bad line returns false and sets `error` to
// "name:line: message".
bool parseScript(std::string_view text, std::string name, Script& out, std::string& error);

// Splits a line into words: blanks separate, double quotes group (with backslash escapes), an
// unquoted '#' ends the line. False with `error` set on an unterminated quote.
bool splitWords(std::string_view line, std::vector<std::string>& words, std::string& error);

}  // namespace qm::runner

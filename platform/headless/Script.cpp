/*
 * Turns a script's text into a list of commands that are ready to run, so that mistakes are found
 * before the game starts. parseScript() walks the lines, splitWords() cuts each into words, and
 * parseCommand() looks up the first word and checks the rest through a Parser. Durations become
 * frame counts at 60 a second here, so the player deals only in frames. The first error ends the
 * parse; the inner functions give the reason, and parseScript() adds the name and line.
 */
#include "platform/headless/Script.h"

#include "platform/HostProtocol.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <map>

namespace qm::runner {

namespace {

// Longer waits are almost surely a typo, and their frame count would stop fitting a run.
constexpr double kMaxSeconds = 1e7;
// 600,000,000 frames.
constexpr uint64_t kMaxFrames = uint64_t(kMaxSeconds * 60);

// The whole word has to be a number: "12px" fails because strtod stops early, and "inf" and "nan"
// fail the finite test. An empty word needs its own check, since strtod would return 0 with
// nothing left over. `out` is untouched on failure.
bool toNumber(const std::string& word, double& out) {
    if (word.empty()) return false;
    errno = 0;
    char* end = nullptr;
    double v = std::strtod(word.c_str(), &end);
    if (errno == ERANGE || *end != '\0' || !std::isfinite(v)) return false;
    out = v;
    return true;
}

// Checks one command's words, where w[0] is the command and arguments start at 1. The readers
// index without a bounds check, so arity() has to succeed first; the && chains in parseCommand()
// depend on that order.
struct Parser {
    const std::vector<std::string>& w;
    std::string& error;

    // Counts the arguments without the command word. `w` must not be empty, or the subtraction
    // would wrap.
    bool arity(std::size_t least, std::size_t most, const char* usage) {
        std::size_t n = w.size() - 1;
        if (n >= least && n <= most) return true;
        error = (n < least ? "missing arguments: " : "too many arguments: ") + std::string(usage);
        return false;
    }
    bool number(std::size_t i, double& out) {
        if (toNumber(w[i], out)) return true;
        error = "'" + w[i] + "' is not a number";
        return false;
    }
    // Reads words i and i + 1, and sets `out` only when both are numbers.
    bool point(std::size_t i, Vec2& out) {
        double x, y;
        if (!number(i, x) || !number(i + 1, y)) return false;
        out = {float(x), float(y)};
        return true;
    }
    // Rounds to the nearest frame: 0.25 s is 15 frames, 0.01 s is 0.6 and becomes 1, 0.008 s is
    // 0.48 and becomes 0. The range is checked first, so the rounded value fits.
    bool duration(std::size_t i, uint64_t& frames) {
        double s;
        if (!number(i, s)) return false;
        if (s < 0 || s > kMaxSeconds) {
            error = "'" + w[i] + "' is not a duration from 0 to 1e7 seconds";
            return false;
        }
        frames = uint64_t(std::llround(s * 60.0));
        return true;
    }
    bool count(std::size_t i, uint64_t& out) {
        const std::string& s = w[i];
        // Twelve digits at most keep stoull from overflowing and throwing; the real limit is
        // tested after that. Zero is allowed.
        bool digits = !s.empty() && s.size() <= 12 &&
                      s.find_first_not_of("0123456789") == std::string::npos;
        if (!digits || std::stoull(s) > kMaxFrames) {
            error = "'" + s + "' is not a frame count";
            return false;
        }
        out = std::stoull(s);
        return true;
    }
};

// A new command needs an entry here, a case in parseCommand() and one in the session's execute().
const std::map<std::string, Command::Kind, std::less<>>& kinds() {
    using K = Command::Kind;
    static const std::map<std::string, K, std::less<>> m = {
        {"wait", K::Wait},         {"frame", K::Frame},           {"tap", K::Tap},
        {"down", K::Down},         {"move", K::Move},             {"up", K::Up},
        {"moveto", K::MoveTo},     {"back", K::Back},             {"background", K::Background},
        {"foreground", K::Foreground}, {"surface", K::Surface},   {"host", K::Host},
        {"shot", K::Shot},         {"dump", K::Dump}};
    return m;
}

// Only these may end in `finger N`. Elsewhere the two words stay in place and are judged as
// ordinary arguments.
bool isTouch(Command::Kind k) {
    using K = Command::Kind;
    return k == K::Tap || k == K::Down || k == K::Move || k == K::Up || k == K::MoveTo;
}

// A touch command may end in `finger N`; the words before it are the command as for finger 0.
bool takeFinger(std::vector<std::string>& w, Command& c, std::string& error) {
    const std::size_t n = w.size();
    // "tap 10 20 finger 1" has five words, the fourth being "finger"; it sets finger 1 and leaves
    // "tap 10 20". Fewer than three words cannot hold a command and a finger.
    if (n < 3 || w[n - 2] != "finger") return true;
    const std::string& id = w[n - 1];
    // One character is compared, so kMaxFinger has to stay below 10.
    if (id.size() != 1 || id[0] < '0' || id[0] > char('0' + kMaxFinger)) {
        error = "'" + id + "' is not a finger from 0 to " + std::to_string(kMaxFinger);
        return false;
    }
    c.finger = id[0] - '0';
    w.resize(n - 2);
    return true;
}

// `w` must hold at least the command word. It is a copy because takeFinger() shortens it, and that
// has to happen before arity() counts the arguments.
bool parseCommand(std::vector<std::string> w, Command& c, std::string& error) {
    using K = Command::Kind;
    auto it = kinds().find(w[0]);
    if (it == kinds().end()) {
        error = "unknown command '" + w[0] + "'";
        return false;
    }
    c.kind = it->second;
    if (isTouch(c.kind) && !takeFinger(w, c, error)) return false;
    Parser p{w, error};
    switch (c.kind) {
        case K::Wait:
            return p.arity(1, 1, "wait S") && p.duration(1, c.frames);
        case K::Frame:
            if (!p.arity(0, 1, "frame [N]")) return false;
            // Set before the optional count is read, so a bare "frame" means one frame.
            c.frames = 1;
            return w.size() == 1 || p.count(1, c.frames);
        case K::Tap:
            c.hasPoint = true;
            return p.arity(2, 2, "tap X Y") && p.point(1, c.point);
        case K::Down:
            c.hasPoint = true;
            return p.arity(2, 2, "down X Y") && p.point(1, c.point);
        case K::Move:
            c.hasPoint = true;
            return p.arity(2, 2, "move X Y") && p.point(1, c.point);
        case K::Up:
            // The range 0 to 2 in arity() would let a lone X through, so one argument is refused
            // here.
            if (w.size() == 2) {
                error = "missing arguments: up [X Y]";
                return false;
            }
            // When false, the player lifts the finger where it last was.
            c.hasPoint = w.size() == 3;
            return p.arity(0, 2, "up [X Y]") && (!c.hasPoint || p.point(1, c.point));
        case K::MoveTo:
            c.hasPoint = true;
            return p.arity(3, 3, "moveto X Y S") && p.point(1, c.point) &&
                   p.duration(3, c.frames);
        case K::Back:
            return p.arity(0, 0, "back");
        case K::Background:
            return p.arity(0, 0, "background");
        case K::Foreground:
            return p.arity(0, 0, "foreground");
        case K::Surface:
            return p.arity(0, 0, "surface");
        case K::Host: {
            if (!p.arity(1, 2, "host NAME [ARG]")) return false;
            c.name = w[1];
            // Looked up while parsing, so a misspelt callback fails at once, with the known names
            // listed, and not midway through a run.
            const platform::HostCallbackName* known = platform::hostCallbackNamed(c.name);
            if (!known) {
                std::string names;
                for (const platform::HostCallbackName& k : platform::kHostCallbacks)
                    names += (names.empty() ? "" : ", ") + std::string(k.name);
                error = "unknown host callback '" + c.name + "' (" + names + ")";
                return false;
            }
            // arity() could only allow one or two words; the exact number depends on the callback
            // and is settled here.
            const bool takesArgument = known->takesArgument;
            if (takesArgument && w.size() != 3) {
                error = "missing arguments: host " + c.name + " ARG";
                return false;
            }
            if (!takesArgument && w.size() != 2) {
                error = "too many arguments: host " + c.name + " takes no argument";
                return false;
            }
            if (takesArgument) c.argument = w[2];
            return true;
        }
        case K::Shot:
            if (!p.arity(1, 1, "shot FILE")) return false;
            c.file = w[1];
            return true;
        case K::Dump:
            if (!p.arity(1, 1, "dump FILE")) return false;
            c.file = w[1];
            return true;
    }
    return false;
}

}  // namespace

// Blanks, tabs and carriage returns separate words, so scripts with Windows line ends work.
// Outside quotes '#' starts a comment even inside a word: `shot a#b` gives "shot" and "a". A quote
// opens only at the start of a word; further in, it is an ordinary character.
bool splitWords(std::string_view line, std::vector<std::string>& words, std::string& error) {
    words.clear();
    std::size_t i = 0;
    while (i < line.size()) {
        char ch = line[i];
        if (ch == ' ' || ch == '\t' || ch == '\r') {
            ++i;
            continue;
        }
        if (ch == '#') break;
        std::string word;
        if (ch == '"') {
            ++i;
            bool closed = false;
            while (i < line.size()) {
                char c = line[i++];
                if (c == '"') {
                    closed = true;
                    break;
                }
                // \n, \t and \r become control characters, and any other escaped character stands
                // for itself, which is how a quote or a backslash gets into a quoted word.
                if (c == '\\' && i < line.size()) {
                    char e = line[i++];
                    word += e == 'n' ? '\n' : e == 't' ? '\t' : e == 'r' ? '\r' : e;
                } else {
                    word += c;
                }
            }
            if (!closed) {
                error = "unterminated quote";
                return false;
            }
        } else {
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r' &&
                   line[i] != '#')
                word += line[i++];
        }
        // Reached for "" as well, so an empty argument can be written.
        words.push_back(std::move(word));
    }
    return true;
}

// On false, `error` reads "name:line: reason" and `out` keeps the commands before the bad line.
bool parseScript(std::string_view text, std::string name, Script& out, std::string& error) {
    out.name = std::move(name);
    out.commands.clear();
    int lineNo = 0;
    std::vector<std::string> words;
    std::size_t pos = 0;
    // The <= lets an empty text, or the empty piece after a final newline, pass once as an empty
    // line; the break at the end of the text then stops the loop.
    while (pos <= text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        ++lineNo;
        std::string why;
        // A fresh command for each line, so no finger or point carries over from the one before.
        Command c;
        c.line = lineNo;
        if (!splitWords(line, words, why) || (!words.empty() && !parseCommand(words, c, why))) {
            error = out.name + ":" + std::to_string(lineNo) + ": " + why;
            return false;
        }
        // Blank and comment lines add no command but have been counted, so c.line matches the
        // script as an editor shows it.
        if (!words.empty()) out.commands.push_back(std::move(c));
        if (end == text.size()) break;
    }
    return true;
}

}  // namespace qm::runner

/*
 * Runs the game without a window: reads the command line, then plays either a parsed script or a
 * monkey's random events against the engine's singletons, and writes a trace and optional frame
 * statistics. main() turns arguments into Options, run() prepares files, canvas and trace, and a
 * Session launches the game and executes one Command after another. Time passes only in step(),
 * which advances the trace's frame number and the Director by one fixed frame, so results do not
 * depend on the machine's speed. The canvas hides whether a GPU draws. A launch must succeed
 * before commands run, and the session must end before the trace is uninstalled.
 */
#include "platform/headless/Runner.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <memory>
#include <sstream>

#include "engine/base/Files.h"
#include "engine/base/Random.h"
#include "engine/base/Log.h"
#include "engine/runtime/RenderStats.h"
#include "engine/render/Renderer.h"
#include "engine/render/gl/GLES2Renderer.h"
#include "engine/render/gl/HeadlessContext.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/TouchDispatcher.h"
#include "engine/scene/Scene.h"
#include "engine/services/HostCallbacks.h"
#include "engine/services/Audio.h"
#include "engine/services/RecordingHost.h"
#include "engine/services/Settings.h"
#include "platform/headless/Monkey.h"
#include "platform/headless/SceneDump.h"
#include "platform/headless/StatsWriter.h"
#include "platform/headless/TraceWriter.h"

namespace qm::runner {

// parseOptions() holds the option names a second time, so a new option has to be added in both
// places.
const char* usage() {
    return "usage: quillmere-run [--script FILE] [--seed N] [--lang CODE] [--data-dir DIR]\n"
           "                     [--assets DIR] [--size WxH] [--trace FILE] [--no-render]\n"
           "                     [--strict] [--stats FILE] [--monkey N]\n"
           "                     [--view-policy stretch|keep]\n"
           "Plays a script (standard input without --script), or N random events with\n"
           "--monkey, and writes the trace (standard output without --trace). See\n"
           "docs/runner.md.\n";
}

namespace {

// Accepts digits only, because strtoull would otherwise skip blanks and wrap "-1" to a huge
// number. Twenty digits are enough for the largest 64-bit value; a twenty-digit number beyond it,
// such as 99999999999999999999, is caught through errno, which is why errno is cleared first.
bool parseUnsigned(const std::string& s, unsigned long long max, unsigned long long& out) {
    if (s.empty() || s.size() > 20 || s.find_first_not_of("0123456789") != std::string::npos)
        return false;
    errno = 0;
    out = std::strtoull(s.c_str(), nullptr, 10);
    return errno == 0 && out <= max;
}

// Splits at the first 'x': "1024x768" gives 1024 and 768, while "800x600x2" fails because "600x2"
// is not a number. `out` changes only on success. Sides up to 16384 convert to float exactly.
bool parseSize(const std::string& s, Size& out) {
    auto x = s.find('x');
    if (x == std::string::npos) return false;
    unsigned long long w, h;
    if (!parseUnsigned(s.substr(0, x), 16384, w) || !parseUnsigned(s.substr(x + 1), 16384, h))
        return false;
    if (w == 0 || h == 0) return false;
    out = {float(w), float(h)};
    return true;
}

// Where frames are drawn and shots come from.
class Canvas {
public:
    // Session owns its canvas through this base, so the destructor has to be virtual.
    virtual ~Canvas() = default;
    // The Director is given this object at launch, so it must stay the same one, also across
    // recreate().
    virtual Renderer& renderer() = 0;
    // On false, `error` holds the reason alone; Session::shot() puts the file name in front.
    virtual bool savePng(const std::string& path, std::string& error) = 0;
    // After each frame, as a window's buffer swap.
    virtual void present() {}
    // What the last frame submitted; zeros without a GPU.
    virtual FrameCost lastFrame() const { return {}; }
    // Before the app goes to the background, while the context still exists.
    virtual void preserve() {}
    // Does nothing by default, so the surface command also works in a run that does not draw.
    virtual void recreate() {}
};

// The real renderer on a headless EGL context, the way the game draws on a phone.
class GlCanvas final : public Canvas {
    // Only create() makes a canvas.
    struct Key {
        // Explicit, so that outside code cannot get round the private type by passing `{}` to the
        // constructor.
        explicit Key() = default;
    };

public:
    // Public only because std::make_unique has to call it; the Key argument keeps it to create().
    explicit GlCanvas(Key) {}
    // Returns null when either the context or the renderer cannot be made, and run() then falls
    // back to a NullCanvas. The renderer follows the context because it needs GL to exist.
    static std::unique_ptr<GlCanvas> create(Size size) {
        auto canvas = std::make_unique<GlCanvas>(Key{});
        canvas->context_ = HeadlessContext::create(int(size.width), int(size.height));
        if (!canvas->context_) return nullptr;
        canvas->renderer_ = GLES2Renderer::create();
        if (!canvas->renderer_) return nullptr;
        canvas->attach();
        return canvas;
    }
    Renderer& renderer() override { return *renderer_; }
    bool savePng(const std::string& path, std::string& error) override {
        if (context_->savePng(path)) return true;
        // Read straight after the failure, before another library call can overwrite errno.
        error = std::strerror(errno);
        return false;
    }
    void present() override { context_->present(); }
    FrameCost lastFrame() const override {
        const auto& f = renderer_->lastFrame();
        // No time is measured here; Session::step() sets the seconds itself.
        return {0, f.drawCalls, f.quads, f.fill};
    }
    void preserve() override { renderer_->preserveRenderTargets(); }
    // Loses the context with everything in it, as a phone does, and draws into a new one.
    void recreate() override {
        // On failure the function leaves before attach(), so the renderer is not pointed at a
        // framebuffer that was never made.
        if (!context_->recreate()) {
            log::error("runner", "the graphics context could not be made again");
            return;
        }
        attach();
    }

private:
    // Shared by create() and recreate(): a new context can have another framebuffer, so the
    // renderer must be told again. The context is made current first, since GL calls act on
    // whichever context is current.
    void attach() {
        context_->makeCurrent();
        renderer_->setSurface(context_->framebuffer(), context_->width(), context_->height());
    }
    // Declared before the renderer, so it is destroyed after it and the renderer can still release
    // its GL objects.
    std::unique_ptr<HeadlessContext> context_;
    std::unique_ptr<GLES2Renderer> renderer_;
};

// Stands in when drawing is off or no GL context could be made: the game gets a renderer as usual,
// frame costs stay zero, and a request for a shot fails with a reason.
class NullCanvas final : public Canvas {
public:
    Renderer& renderer() override { return renderer_; }
    bool savePng(const std::string&, std::string& error) override {
        error = "rendering is off";
        return false;
    }

private:
    NullRenderer renderer_;
};

// Connects one run of the game to the engine's global Director, Audio, Settings and host, so only
// one session can exist at a time. launch() comes first; then run() feeds it script commands
// through execute(), or the monkey drives it through step() and command().
class Session final : public MonkeyTarget {
public:
    Session(const Options& o, const ApplicationFactory& create, TraceWriter& trace,
            StatsWriter* stats, std::unique_ptr<Canvas> canvas)
        : options_(o), create_(create), trace_(trace), stats_(stats), host_(o.language),
          canvas_(std::move(canvas)) {}
    // The engine's globals refer to the canvas's renderer and to host_, which are members here.
    // This body runs before the members are destroyed, so the globals let go of them in time.
    ~Session() {
        Director::instance().setRenderer(nullptr);
        Audio::instance().reset();
        setHost(nullptr);
    }

    // Everything the game may use while it starts is put in place before surfaceCreated() runs:
    // the random seed, the asset path, settings, audio, host and renderer. Seeding comes first so
    // that numbers drawn during the launch repeat too. On false, `error` says why, and the session
    // should not be driven further.
    bool launch(std::unique_ptr<AudioBackend> audio, std::string& error) {
        random::seed(options_.seed);
        files::setSearchPaths({options_.assetsDir});
        // The settings file lies in this folder, so the folder has to be usable before Settings
        // opens it.
        if (!files::useWritableDirectory(options_.dataDir)) {
            error = "cannot use data folder '" + options_.dataDir + "'";
            return false;
        }
        Settings::instance().open(files::join(options_.dataDir, Settings::kFileName));
        Audio::instance().reset();
        Audio::instance().setBackend(std::move(audio));
        setHost(&host_);
        Director::instance().setViewPolicy(options_.viewPolicy);
        Director::instance().setRenderer(&canvas_->renderer());
        // What the launch traces is stamped frame 0; the first step() moves on to frame 1.
        trace_.setFrame(0);
        if (!surfaceCreated(options_.size, create_)) {
            error = "the game did not launch";
            return false;
        }
        return true;
    }

    // Carries out one parsed command. It can fail only on a touch that does not fit the fingers'
    // state, or on a shot or dump that cannot be written. `error` carries no line number; run()
    // adds the script's name and line.
    bool execute(const Command& c, std::string& error) {
        using K = Command::Kind;
        switch (c.kind) {
            case K::Wait:
            case K::Frame:
                // The parser has already turned seconds into frames, so both commands look alike
                // here: "wait 0.5" arrives as 30 steps, and a count of 0 runs none.
                for (uint64_t i = 0; i < c.frames; ++i) step();
                return true;
            case K::Tap:
                if (!noTouch(c.finger, error)) return false;
                touch(Phase::Began, c.finger, c.point);
                // One frame passes between the two events, so the game sees the finger held for a
                // frame. The release reaches it before the next frame.
                step();
                touch(Phase::Ended, c.finger, c.point);
                return true;
            case K::Down:
                if (!noTouch(c.finger, error)) return false;
                touch(Phase::Began, c.finger, c.point);
                return true;
            case K::Move:
                if (!touchDown("move", c.finger, error)) return false;
                touch(Phase::Moved, c.finger, c.point);
                return true;
            case K::Up:
                if (!touchDown("up", c.finger, error)) return false;
                // Without a point the finger is lifted where it last was. touch() takes the
                // position by value, so erasing the map entry there does no harm.
                touch(Phase::Ended, c.finger, c.hasPoint ? c.point : down_[c.finger]);
                return true;
            case K::MoveTo: {
                if (!touchDown("moveto", c.finger, error)) return false;
                // Copied before the loop, because each touch() below overwrites the stored
                // position and the path must be measured from the start.
                Vec2 from = down_[c.finger];
                // A duration that rounds to no frames still makes one move and one step, which
                // also avoids dividing by zero.
                uint64_t n = c.frames ? c.frames : 1;
                for (uint64_t i = 1; i <= n; ++i) {
                    // Runs from 1/n to exactly 1. From x 100 to x 400 in 3 frames, the finger is
                    // reported at about 200, 300 and 400, with a frame after each.
                    float t = float(double(i) / double(n));
                    touch(Phase::Moved, c.finger,
                          {from.x + (c.point.x - from.x) * t, from.y + (c.point.y - from.y) * t});
                    step();
                }
                return true;
            }
            case K::Back:
                Director::instance().getTouchDispatcher().backKey();
                return true;
            case K::Background:
                // Done before the game hears of the background, so its render targets are saved as
                // the last frame left them.
                canvas_->preserve();
                if (auto* app = Application::instance()) app->applicationDidEnterBackground();
                return true;
            case K::Foreground:
                if (auto* app = Application::instance()) app->applicationWillEnterForeground();
                return true;
            case K::Surface:
                // The canvas's recreate() is handed over instead of being called here, which
                // leaves the moment of the context's loss to surfaceCreated().
                surfaceCreated(options_.size, create_, [this] { canvas_->recreate(); });
                return true;
            case K::Host:
                hostcall::byName(c.name, c.argument);
                return true;
            case K::Shot:
                return shot(c.file, error);
            case K::Dump:
                return dump(c.file, error);
        }
        return true;
    }

    // A shot asked of a run without rendering is skipped; the warning names the line.
    bool shotsSkipped() const { return !options_.render; }

    // The clock moves first, so that what happens inside frame N is stamped N/60.
    void step() override {
        trace_.setFrame(trace_.frame() + 1);
        auto start = std::chrono::steady_clock::now();
        // The game is given the nominal frame length, not the measured one, so a slow machine
        // plays the same run.
        Director::instance().mainLoop(float(kFrameSeconds));
        canvas_->present();
        if (!stats_) return;
        FrameCost cost = canvas_->lastFrame();
        // The clock is read before sceneFigures() looks at the scene, so gathering statistics does
        // not count towards the frame's time.
        cost.seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        stats_->frameDone(trace_.frame(), cost,
                          sceneFigures(Director::instance().getRunningScene()));
    }

    // The interface has no way to report an error, and none is lost for the commands it is meant
    // for: back, background, foreground, surface and host cannot fail in execute().
    void command(const Command& c) override {
        std::string error;
        execute(c, error);
    }

private:
    enum class Phase { Began, Moved, Ended };

    // One finger's event, alone in its set, as the phone's bridge delivers a finger's change.
    void touch(Phase phase, int finger, Vec2 design) {
        auto& d = Director::instance();
        // down_ keeps the script's design coordinates, and only the dispatcher gets converted
        // ones. A later moveto can thus interpolate in the units the script uses.
        std::vector<TouchDispatcher::ViewTouch> set{{finger, d.convertToUI(design)}};
        auto& dispatch = d.getTouchDispatcher();
        switch (phase) {
            case Phase::Began:
                down_[finger] = design;
                dispatch.touchesBegan(set);
                break;
            case Phase::Moved:
                down_[finger] = design;
                dispatch.touchesMoved(set);
                break;
            case Phase::Ended:
                down_.erase(finger);
                dispatch.touchesEnded(set);
                break;
        }
    }

    // Finger 0 is what a script means when it names no finger, so messages leave the number out
    // for it.
    static std::string fingerName(int finger) {
        return finger == 0 ? "a touch" : "finger " + std::to_string(finger);
    }
    // Guards tap and down, so one finger cannot begin twice. For finger 2 the message reads
    // "finger 2 is already down (end it with 'up finger 2' first)".
    bool noTouch(int finger, std::string& error) {
        if (!down_.count(finger)) return true;
        error = fingerName(finger) + " is already down (end it with 'up" +
                (finger ? " finger " + std::to_string(finger) : "") + "' first)";
        return false;
    }
    // Guards move, moveto and up. Past this check down_ has an entry for the finger, so execute()
    // can read it with [] without creating one.
    bool touchDown(const char* what, int finger, std::string& error) {
        if (down_.count(finger)) return true;
        error = std::string("'") + what + "' needs " + fingerName(finger) + " that is down ('down X Y" +
                (finger ? " finger " + std::to_string(finger) : "") + "' first)";
        return false;
    }

    bool shot(const std::string& file, std::string& error) {
        // Draws the scene as it stands now, including changes made by touches since the last step.
        // No time passes, so taking a shot does not shift the frames after it.
        Director::instance().drawScene();
        std::string why;
        if (!canvas_->savePng(file, why)) {
            error = "cannot save shot '" + file + "': " + why;
            return false;
        }
        return true;
    }

    bool dump(const std::string& file, std::string& error) {
        std::string text = dumpScene(Director::instance().getRunningScene());
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        if (out) out << text;
        // Flushed here because a full disk may show only when the buffer is written out; the
        // stream's destructor would drop that error.
        if (!out || !out.flush()) {
            error = "cannot write dump '" + file + "': " + std::strerror(errno);
            return false;
        }
        return true;
    }

    // This and the next two are references to objects run() owns, which have to outlive the
    // session.
    const Options& options_;
    const ApplicationFactory& create_;
    TraceWriter& trace_;
    // Null when no statistics were asked for; step() then skips the measuring.
    StatsWriter* stats_;
    RecordingHost host_;
    std::unique_ptr<Canvas> canvas_;
    // The fingers that are down and where each is.
    std::map<int, Vec2> down_;
};

// An empty path or "-" reads standard input to its end. On false, `error` is complete but for the
// program's name.
bool readScript(const std::string& path, std::string& text, std::string& error) {
    if (path.empty() || path == "-") {
        text.assign(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
        return true;
    }
    std::error_code ec;
    // Asked first so that a folder gets a message of its own. The error-code form does not throw;
    // a path that does not exist falls through to readAll() and is reported there.
    if (std::filesystem::is_directory(path, ec)) {
        error = "cannot read script '" + path + "': it is a folder";
        return false;
    }
    auto content = files::readAll(path, files::FileKind::Script);
    if (!content) {
        error = "cannot read script '" + path + "': " + std::strerror(errno);
        return false;
    }
    text = std::move(*content);
    return true;
}

}  // namespace

// Takes both "--seed 5" and "--seed=5"; when an option is repeated the last one wins. On false,
// `o` may already hold the options read before the bad one.
bool parseOptions(int argc, const char* const* argv, Options& o, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        std::string value;
        bool inlineValue = false;
        // Splits at the first '=' only, so "--trace=a=b" names the file "a=b".
        if (auto eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string::npos) {
            value = arg.substr(eq + 1);
            arg = arg.substr(0, eq);
            inlineValue = true;
        }
        if (arg == "--no-render" || arg == "--strict") {
            if (inlineValue) {
                error = arg + " takes no value";
                return false;
            }
            if (arg == "--no-render") o.render = false;
            else o.strict = true;
            continue;
        }
        // A name listed here also needs a branch in the chain below, or its value would be
        // accepted and dropped.
        static const char* const withValue[] = {"--script", "--seed",   "--lang", "--data-dir",
                                                "--assets", "--size",   "--trace",
                                                "--stats",  "--monkey", "--view-policy"};
        bool known = false;
        for (const char* name : withValue) known = known || arg == name;
        if (!known) {
            error = "unknown option '" + arg + "'";
            return false;
        }
        if (!inlineValue) {
            // A following word that starts with "--" counts as the next option, so "--trace
            // --strict" reports a missing value. A lone "-" passes, as in "--script -".
            if (i + 1 >= argc || std::strncmp(argv[i + 1], "--", 2) == 0) {
                error = arg + " needs a value";
                return false;
            }
            value = argv[++i];
        }
        if (arg == "--script") o.script = value;
        else if (arg == "--data-dir") o.dataDir = value;
        else if (arg == "--assets") o.assetsDir = value;
        else if (arg == "--trace") o.trace = value;
        else if (arg == "--stats") o.stats = value;
        else if (arg == "--lang") {
            if (value.empty() || value.find_first_of(" \t\n\"") != std::string::npos) {
                error = "--lang needs a language code such as 'de'";
                return false;
            }
            o.language = value;
        } else if (arg == "--seed") {
            unsigned long long n;
            // The limit is the largest 32-bit value, so the cast below loses nothing.
            if (!parseUnsigned(value, 0xFFFFFFFFull, n)) {
                error = "--seed needs a whole number from 0 to 4294967295, not '" + value + "'";
                return false;
            }
            o.seed = uint32_t(n);
        } else if (arg == "--monkey") {
            unsigned long long n;
            // Zero is refused because Options uses it to mean that a script is played.
            if (!parseUnsigned(value, 1000000000000ull, n) || n == 0) {
                error = "--monkey needs a number of events from 1 to 10^12, not '" + value + "'";
                return false;
            }
            o.monkey = n;
        } else if (arg == "--view-policy") {
            if (value == "stretch") o.viewPolicy = ViewPolicy::ExactFit;
            else if (value == "keep") o.viewPolicy = ViewPolicy::KeepShape;
            else {
                error = "--view-policy needs 'stretch' or 'keep', not '" + value + "'";
                return false;
            }
        } else if (arg == "--size") {
            if (!parseSize(value, o.size)) {
                error = "--size needs WxH with whole numbers from 1 to 16384, not '" + value + "'";
                return false;
            }
        }
    }
    return true;
}

// Works on a copy, since empty folder options are filled in below. The script is read and parsed
// before any output is opened, so a mistake in it leaves an earlier trace file untouched. After
// that, each early return closes the files opened so far.
int run(const Options& given, const ApplicationFactory& create) {
    Options o = given;
    std::string error;

    std::string text;
    Script script;
    // With the monkey no script is read, and the empty command list makes the script loop below do
    // nothing.
    if (o.monkey == 0) {
        if (!readScript(o.script, text, error)) {
            std::fprintf(stderr, "quillmere-run: %s\n", error.c_str());
            return kUsage;
        }
        std::string scriptName = o.script.empty() || o.script == "-" ? "<stdin>" : o.script;
        if (!parseScript(text, scriptName, script, error)) {
            // Printed without the program's name, because the parser's message already starts with
            // the script's name and line.
            std::fprintf(stderr, "%s\n", error.c_str());
            return kFailed;
        }
    }

    std::FILE* out = stdout;
    // Remembered because only a file opened here may be closed at the end; standard output is
    // merely flushed.
    bool toFile = !o.trace.empty() && o.trace != "-";
    if (toFile) {
        out = std::fopen(o.trace.c_str(), "w");
        if (!out) {
            std::fprintf(stderr, "quillmere-run: cannot write trace '%s': %s\n", o.trace.c_str(),
                         std::strerror(errno));
            return kUsage;
        }
    }

    std::FILE* statsOut = nullptr;
    if (!o.stats.empty()) {
        statsOut = std::fopen(o.stats.c_str(), "w");
        if (!statsOut) {
            std::fprintf(stderr, "quillmere-run: cannot write statistics '%s': %s\n",
                         o.stats.c_str(), std::strerror(errno));
            if (toFile) std::fclose(out);
            return kUsage;
        }
    }
    std::unique_ptr<StatsWriter> stats;
    if (statsOut) stats = std::make_unique<StatsWriter>(statsOut);

    // Noted before the name is filled in. Afterwards a temporary folder could not be told from the
    // user's own, which must not be removed.
    bool tempData = o.dataDir.empty();
    if (tempData) {
        o.dataDir = files::makeTemporaryDirectory("quillmere-run-");
        if (o.dataDir.empty()) {
            std::fprintf(stderr, "quillmere-run: cannot make a temporary data folder\n");
            if (toFile) std::fclose(out);
            if (statsOut) std::fclose(statsOut);
            return kFailed;
        }
    }
    if (o.assetsDir.empty()) o.assetsDir = files::defaultAssetDirectory();

    // Made before the trace starts, so that what the graphics driver says stays out of it.
    std::unique_ptr<Canvas> canvas;
    if (o.render) {
        canvas = GlCanvas::create(o.size);
        if (!canvas)
            std::fprintf(stderr, "quillmere-run: no OpenGL ES context; drawing is off\n");
    }
    // If drawing was wanted but no context could be made, the run goes on with this canvas.
    // o.render stays true, so a shot then fails the run instead of being skipped as under
    // --no-render.
    if (!canvas) canvas = std::make_unique<NullCanvas>();

    TraceWriter trace(out);
    trace.install();
    // The block below ends the session before trace.uninstall(), so the game is torn down while
    // the trace is still in place.
    int code = kOk;
    {
        // Made first, so that it outlives the session and the audio backend that reports to it.
        Monkey monkey(o.monkey, o.seed);
        Session session(o, create, trace, stats.get(), std::move(canvas));
        if (!session.launch(o.monkey ? monkey.audioBackend()
                                     : std::make_unique<RecordingAudioBackend>(),
                            error)) {
            std::fprintf(stderr, "quillmere-run: %s\n", error.c_str());
            code = kFailed;
        }
        if (code == kOk && o.monkey) {
            std::string failure;
            if (!monkey.play(session, failure)) {
                std::fprintf(stderr, "quillmere-run: monkey: %s\n", failure.c_str());
                code = kFailed;
            }
            // Printed after a failed run too, and to stderr, so it cannot mix with a trace on
            // standard output.
            std::fputs(monkey.report().c_str(), stderr);
        }
        // The test of `code` stops the script at its first failing command, and skips it
        // altogether after a failed launch.
        for (std::size_t i = 0; code == kOk && i < script.commands.size(); ++i) {
            const Command& c = script.commands[i];
            if (c.kind == Command::Kind::Shot && session.shotsSkipped()) {
                std::fprintf(stderr, "%s:%d: shot '%s' skipped: rendering is off (--no-render)\n",
                             script.name.c_str(), c.line, c.file.c_str());
                continue;
            }
            if (!session.execute(c, error)) {
                std::fprintf(stderr, "%s:%d: %s\n", script.name.c_str(), c.line, error.c_str());
                code = kFailed;
            }
        }
    }
    trace.uninstall();

    // Buffered output may fail only when it is flushed, so the result is checked here, before the
    // file is closed.
    if (std::fflush(out) != 0 || !trace.ok()) {
        std::fprintf(stderr, "quillmere-run: writing the trace failed: %s\n",
                     std::strerror(errno));
        code = kFailed;
    }
    if (toFile) std::fclose(out);
    // fclose() stands first in the test so that the file is closed whatever the writer reports,
    // and so that an error on the last write is noticed.
    if (statsOut && (std::fclose(statsOut) != 0 || !stats->ok())) {
        std::fprintf(stderr, "quillmere-run: writing the statistics failed\n");
        code = kFailed;
    }
    // Checked last, so missing assets are reported only for a run that otherwise succeeded.
    if (code == kOk && o.strict && trace.missingAssets() > 0) {
        std::fprintf(stderr, "quillmere-run: %u asset(s) missing (--strict)\n",
                     trace.missingAssets());
        code = kFailed;
    }
    if (tempData) {
        std::error_code ec;
        // A folder that cannot be removed does not change the exit code.
        std::filesystem::remove_all(o.dataDir, ec);
    }
    return code;
}

// Help is looked for in the whole command line before anything is parsed, so it wins over a bad
// option elsewhere. Asked-for help goes to standard output; after an error the usage goes to
// stderr.
int main(int argc, const char* const* argv, const ApplicationFactory& create) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::fputs(usage(), stdout);
            return kOk;
        }
    }
    Options o;
    std::string error;
    if (!parseOptions(argc, argv, o, error)) {
        std::fprintf(stderr, "quillmere-run: %s\n%s", error.c_str(), usage());
        return kUsage;
    }
    return run(o, create);
}

}  // namespace qm::runner

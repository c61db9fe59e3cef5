/*
 * Runs the game in an SDL window with an OpenGL ES 2.0 context. The options are parsed first; then
 * a Shell brings up window, renderer, files, settings, audio and host in that order, and launches
 * the game last, so that the game finds all of them ready. Its loop turns SDL events into touches,
 * back-key presses and pause or resume calls, and steps the Director at a fixed interval. With a
 * frame count set, the loop ignores the clock and the background state and ends after that many
 * frames. The exit code is 0 for success, 1 for a failed start or screenshot and 2 for bad
 * options.
 */
#include "platform/desktop/Desktop.h"

#include <SDL.h>
#include <GLES2/gl2.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <vector>

#include "engine/base/Files.h"
#include "engine/base/Log.h"
#include "engine/render/Image.h"
#include "engine/render/gl/GLES2Renderer.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/TouchDispatcher.h"
#include "engine/services/Audio.h"
#include "engine/services/SdlAudio.h"
#include "engine/services/Settings.h"
#include "platform/desktop/DesktopHost.h"
#include "platform/desktop/Icon.h"
#include "platform/desktop/StatsOverlay.h"

namespace qm::desktop {

// The inner brackets mirror parseOptions: --screenshot and --resize-at are refused without
// --frames.
const char* usage() {
    return "usage: quillmere [--size WxH] [--fullscreen] [--stretch] [--assets DIR]\n"
           "                 [--data-dir DIR] [--frames N [--screenshot FILE] [--resize-at F WxH]]\n"
           "Plays the game in a window. F11 toggles full screen; Escape or Backspace is the\n"
           "back key. The picture keeps its shape in any window (--stretch fills the window\n"
           "instead, as on a tablet). See docs/shells.md.\n";
}

namespace {

// Accepts digits only, so signs and spaces that strtoull would let through are refused. Twelve
// digits stay far below the 64-bit limit, so the conversion cannot overflow. `out` is left alone
// on failure.
bool parseCount(const std::string& s, uint64_t& out) {
    if (s.empty() || s.size() > 12 || s.find_first_not_of("0123456789") != std::string::npos)
        return false;
    out = std::strtoull(s.c_str(), nullptr, 10);
    return true;
}

// Splits at the first x: "1280x720" gives 1280 and 720, while "12x3x4" fails because "3x4" is not
// all digits. The range tests come last in the chain, since w and h have no value until both parts
// have parsed. Numbers up to 16384 are exact in a float.
bool parseSize(const std::string& s, Size& out) {
    auto x = s.find('x');
    uint64_t w, h;
    if (x == std::string::npos || !parseCount(s.substr(0, x), w) ||
        !parseCount(s.substr(x + 1), h) || w < 1 || h < 1 || w > 16384 || h > 16384)
        return false;
    out = {float(w), float(h)};
    return true;
}

// Touch ids for the engine: the mouse is 0, fingers count up from 1 while they are down.
class Fingers {
public:
    // Gives a known finger its old id and a new one the lowest free number. With fingers on 1 and
    // 2, lifting the first frees 1, and the next finger down gets 1 while the other keeps 2.
    int idFor(SDL_FingerID finger) {
        auto it = ids_.find(finger);
        if (it != ids_.end()) return it->second;
        int id = 1;
        for (bool taken = true; taken; ++id) {
            taken = false;
            for (auto& [f, used] : ids_) taken = taken || used == id;
            // Leaves before the loop's ++id, so id is still the number found free.
            if (!taken) break;
        }
        ids_[finger] = id;
        return id;
    }
    void release(SDL_FingerID finger) { ids_.erase(finger); }

private:
    std::map<SDL_FingerID, int> ids_;
};

class Shell {
public:
    // Options and factory are kept by reference and must outlive the shell. The host's callback
    // only raises quit_, so the loop ends at its next check rather than in the middle of a frame.
    Shell(const Options& o, const ApplicationFactory& create)
        : options_(o), create_(create), host_([this] { quit_ = true; }) {}

    // Also runs after a start that failed halfway, hence the tests on context and window. The
    // Director and the host pointer let go of the shell's objects before those die, the renderer
    // goes while its context still exists, and SDL itself is shut down last.
    ~Shell() {
        stats_.reset();
        Director::instance().setRenderer(nullptr);
        Audio::instance().reset();
        setHost(nullptr);
        renderer_.reset();
        if (context_) SDL_GL_DeleteContext(context_);
        if (window_) SDL_DestroyWindow(window_);
        SDL_Quit();
    }

    // Each failure fills `error` and returns at once; what was already made is left to the
    // destructor.
    bool start(std::string& error) {
        // Touch screens send finger events; the mouse copies SDL would add are not wanted.
        SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
        SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
        if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
            error = std::string("cannot start SDL video: ") + SDL_GetError();
            return false;
        }
        // SDL reads these attributes when it creates the window and the context, so they have to
        // be set before both.
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        // High-DPI drawables can have more pixels than the window has points, which is why toView
        // scales the mouse.
        Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
        if (options_.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
        window_ = SDL_CreateWindow("Quillmere", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   int(options_.size.width), int(options_.size.height), flags);
        if (!window_) {
            error = std::string("cannot open a window: ") + SDL_GetError();
            return false;
        }
        context_ = SDL_GL_CreateContext(window_);
        if (!context_) {
            error = std::string("cannot make an OpenGL ES 2.0 context: ") + SDL_GetError();
            return false;
        }
        // Test runs step as fast as they can; play follows the display.
        SDL_GL_SetSwapInterval(options_.frames ? 0 : 1);
        // Needs a current context, which SDL_GL_CreateContext has just provided.
        renderer_ = GLES2Renderer::create();
        if (!renderer_) {
            error = "the GLES2 renderer cannot start (see the log)";
            return false;
        }

        files::setSearchPaths({options_.assetsDir.empty() ? files::defaultAssetDirectory()
                                                          : options_.assetsDir});
        setWindowIcon();
        std::string data =
            options_.dataDir.empty() ? files::defaultWritableDirectory() : options_.dataDir;
        // Without a home folder the game plays on without saving (logged once).
        files::useWritableDirectory(data);
        // Opened before surfaceCreated, so the game finds its saved settings when it launches.
        Settings::instance().open(data.empty() ? std::string()
                                               : files::join(data, Settings::kFileName));
        Audio::instance().reset();
        Audio::instance().setBackend(std::make_unique<SdlAudioBackend>());
        if (!options_.frames) host_.setDialogWindow(window_);
        setHost(&host_);

        Size pixels = drawableSize();
        renderer_->setSurface(0, int(pixels.width), int(pixels.height));
        Director::instance().setViewPolicy(options_.viewPolicy);
        Director::instance().setRenderer(renderer_.get());
        if (!surfaceCreated(pixels, create_)) {
            error = "the game did not launch";
            return false;
        }
        return true;
    }

    // Handles events, waits until the next frame is due, then steps, draws and swaps. Returns the
    // process's exit code.
    int loop() {
        Director& director = Director::instance();
        const double frequency = double(SDL_GetPerformanceFrequency());
        double next = double(SDL_GetPerformanceCounter()) / frequency;
        uint64_t frame = 0;
        while (!quit_) {
            SDL_Event e;
            // Nothing runs in the background, so wait for the window to come back.
            if (background_ && !options_.frames && SDL_WaitEventTimeout(&e, 250)) handle(e);
            while (SDL_PollEvent(&e)) handle(e);
            if (quit_) break;
            // Test runs go on even without focus, or they might never reach their frame count.
            if (background_ && !options_.frames) continue;

            if (!options_.frames) {
                double now = double(SDL_GetPerformanceCounter()) / frequency;
                if (now < next) {
                    // Sleeps half a millisecond short and drops the fraction: with 10.9 ms left it
                    // sleeps 10. It then goes round again, which picks up new input and checks the
                    // clock once more, so the last bit is waited out in very short turns.
                    SDL_Delay(Uint32(std::max(0.0, (next - now) * 1000.0 - 0.5)));
                    continue;
                }
                double interval = director.getAnimationInterval();
                // Counting from the planned time, not from now, keeps small delays from adding up.
                // If a frame due at 10.0 s comes at 10.5 s with an interval of 1/60 s, next would
                // be 10.017 and some thirty frames would rush by to catch up; being over 0.25 s
                // late, it becomes 10.517 instead.
                next += interval;
                // After a stall (a dragged window, a debugger) carry on from now.
                if (now - next > 0.25) next = now + interval;
            }
            // Frames count from 1, so a resizeAt of 0 can mean no resize. The renderer learns the
            // new size from the window event handled in a later pass, after this frame has been
            // drawn.
            ++frame;
            if (options_.resizeAt && frame == options_.resizeAt)
                SDL_SetWindowSize(window_, int(options_.resizeTo.width),
                                  int(options_.resizeTo.height));
            // The measured time covers the step and the swap, but not the sleep above.
            const Uint64 started = SDL_GetPerformanceCounter();
            // The step is the nominal interval, not the time that really passed, so test runs get
            // the same steps at any speed.
            director.mainLoop(float(director.getAnimationInterval()));
            if (options_.frames && frame >= options_.frames) {
                // The picture is read before the swap, because the back buffer's contents are
                // undefined after it. Without a screenshot file nothing is saved and the code is
                // 0.
                int code = options_.screenshot.empty() || saveScreenshot() ? 0 : 1;
                SDL_GL_SwapWindow(window_);
                return code;
            }
            SDL_GL_SwapWindow(window_);
            if (stats_ && stats_->shown())
                stats_->frameDone(double(SDL_GetPerformanceCounter() - started) / frequency,
                                  renderer_->lastFrame());
        }
        return 0;
    }

private:
    // Goes without an icon when there is none to load; that is no reason to fail the start.
    void setWindowIcon() {
        constexpr int kSide = 64;
        auto icon = gameIcon(kSide);
        if (!icon) return;
        // The surface borrows the icon's pixels instead of copying them, so `icon` has to live
        // until the surface is freed. A row is 64 * 4 = 256 bytes.
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
            icon->rgba.data(), kSide, kSide, 32, kSide * 4, SDL_PIXELFORMAT_RGBA32);
        if (!surface) return;
        SDL_SetWindowIcon(window_, surface);
        SDL_FreeSurface(surface);
    }

    // At least 1 by 1, so that the frame and the surface never get a zero size.
    Size drawableSize() const {
        int w = 0, h = 0;
        SDL_GL_GetDrawableSize(window_, &w, &h);
        return {float(std::max(w, 1)), float(std::max(h, 1))};
    }

    // Mouse positions are in window points; the frame is in drawable pixels (HiDPI).
    Vec2 toView(int x, int y) const {
        // A 1280x720 window with a 2560x1440 drawable gives a factor of 2, so a click at (100, 50)
        // becomes (200, 100). A window that reports no size keeps a factor of 1.
        int ww = 0, wh = 0;
        SDL_GetWindowSize(window_, &ww, &wh);
        Size px = drawableSize();
        float sx = ww > 0 ? px.width / float(ww) : 1, sy = wh > 0 ? px.height / float(wh) : 1;
        return {float(x) * sx, float(y) * sy};
    }

    // The Director and the renderer get the same pixel size together, so that touches and drawing
    // keep agreeing.
    void resized() {
        Size px = drawableSize();
        Director::instance().setFrameSize(px);
        renderer_->setSurface(0, int(px.width), int(px.height));
    }

    void setBackground(bool on) {
        // Minimizing can send both a minimize and a focus-lost event; the game is told only of a
        // real change.
        if (on == background_) return;
        background_ = on;
        auto* app = Application::instance();
        if (on) {
            // Done before the game hears of the pause, in the same order as the Android host's
            // nativeOnPause.
            renderer_->preserveRenderTargets();
            if (app) app->applicationDidEnterBackground();
        } else if (app) {
            app->applicationWillEnterForeground();
        }
    }

    void touch(int phase, int id, Vec2 view) {
        std::vector<TouchDispatcher::ViewTouch> set{{id, view}};
        auto& d = Director::instance().getTouchDispatcher();
        if (phase == 0) d.touchesBegan(set);
        else if (phase == 1) d.touchesMoved(set);
        else d.touchesEnded(set);
    }

    void handle(const SDL_Event& e) {
        switch (e.type) {
            case SDL_QUIT:
                quit_ = true;
                break;
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_SIZE_CHANGED: resized(); break;
                    case SDL_WINDOWEVENT_MINIMIZED:
                    case SDL_WINDOWEVENT_FOCUS_LOST: setBackground(true); break;
                    case SDL_WINDOWEVENT_RESTORED:
                    case SDL_WINDOWEVENT_FOCUS_GAINED: setBackground(false); break;
                    case SDL_WINDOWEVENT_EXPOSED:
                        // The loop draws nothing in the background, so an uncovered window is
                        // repainted here, without stepping the game.
                        if (background_) {
                            Director::instance().drawScene();
                            SDL_GL_SwapWindow(window_);
                        }
                        break;
                }
                break;
            case SDL_KEYDOWN:
                // A held key repeats, which would flip full screen back and forth or send the back
                // key again and again.
                if (e.key.repeat) break;
                if (e.key.keysym.sym == SDLK_F3) {
                    if (!stats_) stats_ = std::make_unique<StatsOverlay>();
                    stats_->toggle();
                } else if (e.key.keysym.sym == SDLK_F11) {
                    bool full = SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP;
                    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
                } else if (e.key.keysym.sym == SDLK_ESCAPE ||
                           e.key.keysym.sym == SDLK_BACKSPACE ||
                           e.key.keysym.sym == SDLK_AC_BACK) {
                    Director::instance().getTouchDispatcher().backKey();
                }
                break;
            case SDL_MOUSEBUTTONDOWN:
                // Mouse events that SDL makes from touches are left out, as the finger events
                // already report them.
                if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT) {
                    mouseDown_ = true;
                    touch(0, 0, toView(e.button.x, e.button.y));
                }
                break;
            case SDL_MOUSEMOTION:
                // Motion counts only between a press and its release, so the engine does not see a
                // hovering mouse as a moving touch.
                if (mouseDown_ && e.motion.which != SDL_TOUCH_MOUSEID)
                    touch(1, 0, toView(e.motion.x, e.motion.y));
                break;
            case SDL_MOUSEBUTTONUP:
                if (mouseDown_ && e.button.button == SDL_BUTTON_LEFT) {
                    mouseDown_ = false;
                    touch(2, 0, toView(e.button.x, e.button.y));
                }
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                Size px = drawableSize();
                // Finger positions come as fractions of the window, so they go straight to pixels
                // without toView: 0.5 across 2560 pixels is 1280.
                Vec2 view{e.tfinger.x * px.width, e.tfinger.y * px.height};
                int id = fingers_.idFor(e.tfinger.fingerId);
                touch(e.type == SDL_FINGERDOWN ? 0 : e.type == SDL_FINGERMOTION ? 1 : 2, id, view);
                // Released only after the end of the touch was delivered, so that it still carries
                // the finger's id.
                if (e.type == SDL_FINGERUP) fingers_.release(e.tfinger.fingerId);
                break;
            }
        }
    }

    // Reads back the framebuffer that is bound, so the call belongs right after a finished frame.
    bool saveScreenshot() {
        Size px = drawableSize();
        Image img;
        img.width = int(px.width);
        img.height = int(px.height);
        std::vector<uint8_t> bottomUp(size_t(img.width) * size_t(img.height) * 4);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, img.width, img.height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
        img.rgba.resize(bottomUp.size());
        size_t row = size_t(img.width) * 4;
        // OpenGL delivers the bottom row first and the image wants the top one first. At a height
        // of 720, row 0 is copied from row 719 and row 719 from row 0.
        for (int y = 0; y < img.height; ++y)
            std::memcpy(&img.rgba[size_t(y) * row], &bottomUp[size_t(img.height - 1 - y) * row],
                        row);
        // A window has no use for its alpha channel; the picture is what the player sees.
        for (size_t i = 3; i < img.rgba.size(); i += 4) img.rgba[i] = 255;
        if (!png::writeFile(options_.screenshot, img)) {
            std::fprintf(stderr, "quillmere: cannot write screenshot '%s'\n",
                         options_.screenshot.c_str());
            return false;
        }
        return true;
    }

    const Options& options_;
    const ApplicationFactory& create_;
    DesktopHost host_;
    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    // Must be gone before context_ is deleted, which the destructor sees to by resetting it
    // explicitly.
    std::unique_ptr<GLES2Renderer> renderer_;
    // Made the first time F3 is pressed.
    std::unique_ptr<StatsOverlay> stats_;
    Fingers fingers_;
    bool quit_ = false;
    bool background_ = false;
    bool mouseDown_ = false;
};

}  // namespace

// Fills `o` as it goes, so after a failure it may be half changed and only `error` counts. An
// option given twice keeps its last value.
bool parseOptions(int argc, const char* const* argv, Options& o, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // Takes the next argument and moves i onto it, so the loop's ++i carries on behind it.
        // Something starting with -- is taken for the next option, not for a value.
        auto value = [&](std::string& out) {
            if (i + 1 >= argc || std::strncmp(argv[i + 1], "--", 2) == 0) {
                error = arg + " needs a value";
                return false;
            }
            out = argv[++i];
            return true;
        };
        std::string v;
        if (arg == "--fullscreen") {
            o.fullscreen = true;
        } else if (arg == "--stretch") {
            o.viewPolicy = ViewPolicy::ExactFit;
        } else if (arg == "--assets") {
            if (!value(o.assetsDir)) return false;
        } else if (arg == "--data-dir") {
            if (!value(o.dataDir)) return false;
        } else if (arg == "--screenshot") {
            if (!value(o.screenshot)) return false;
        } else if (arg == "--size") {
            if (!value(v)) return false;
            if (!parseSize(v, o.size)) {
                error = "--size needs WxH with whole numbers from 1 to 16384, not '" + v + "'";
                return false;
            }
        } else if (arg == "--frames") {
            if (!value(v)) return false;
            // Zero is refused because elsewhere a frame count of 0 stands for normal play.
            if (!parseCount(v, o.frames) || o.frames == 0) {
                error = "--frames needs a whole number above 0, not '" + v + "'";
                return false;
            }
        } else if (arg == "--resize-at") {
            std::string size;
            // Takes two arguments in a row, as in "--resize-at 3 800x600".
            if (!value(v) || !value(size)) return false;
            if (!parseCount(v, o.resizeAt) || o.resizeAt == 0 || !parseSize(size, o.resizeTo)) {
                error = "--resize-at needs a frame number and WxH, not '" + v + " " + size + "'";
                return false;
            }
        } else {
            error = "unknown option '" + arg + "'";
            return false;
        }
    }
    // Checked after the loop, so --frames may come before or after the options that need it.
    if ((!o.screenshot.empty() || o.resizeAt) && !o.frames) {
        error = "--screenshot and --resize-at need --frames";
        return false;
    }
    return true;
}

// The shell is a local, so window, context and SDL are taken down on either return.
int run(const Options& options, const ApplicationFactory& create) {
    Shell shell(options, create);
    std::string error;
    if (!shell.start(error)) {
        std::fprintf(stderr, "quillmere: %s\n", error.c_str());
        return 1;
    }
    return shell.loop();
}

int main(int argc, const char* const* argv, const ApplicationFactory& create) {
    // Looks for help before any parsing, so it is answered even next to an option that would be
    // refused. Requested help goes to standard output; usage after an error goes to standard
    // error.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::fputs(usage(), stdout);
            return 0;
        }
    }
    Options o;
    std::string error;
    if (!parseOptions(argc, argv, o, error)) {
        std::fprintf(stderr, "quillmere: %s\n%s", error.c_str(), usage());
        return 2;
    }
    return run(o, create);
}

}  // namespace qm::desktop

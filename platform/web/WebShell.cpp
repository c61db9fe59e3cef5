#include "platform/web/WebShell.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <memory>
#include <vector>

#include "engine/base/Files.h"
#include "engine/base/Log.h"
#include "engine/render/gl/GLES2Renderer.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/TouchDispatcher.h"
#include "engine/services/Audio.h"
#include "engine/services/Settings.h"
#include "platform/web/FrameClock.h"
#include "platform/web/WebAudio.h"
#include "platform/web/WebHost.h"

extern "C" {
void qm_saves_push();
void qm_page_failed();
void qm_page_started();
}

namespace qm::web {

namespace {

bool holdClockAtStart = false;
constexpr const char* kCanvas = "#canvas";

// Touch ids for the engine: the mouse is 0, fingers count up from 1 while they are down, as on
// the desktop.
class Fingers {
public:
    int idFor(long finger) {
        auto it = ids_.find(finger);
        if (it != ids_.end()) return it->second;
        int id = 1;
        while (taken(id)) ++id;
        ids_[finger] = id;
        return id;
    }
    void release(long finger) { ids_.erase(finger); }

private:
    bool taken(int id) const {
        for (auto& [f, used] : ids_)
            if (used == id) return true;
        return false;
    }
    std::map<long, int> ids_;
};

class Shell {
public:
    explicit Shell(const ApplicationFactory& create) : create_(create) {}

    bool start() {
        EmscriptenWebGLContextAttributes attrs;
        emscripten_webgl_init_context_attributes(&attrs);
        attrs.alpha = EM_FALSE;
        attrs.antialias = EM_FALSE;
        attrs.depth = EM_FALSE;
        attrs.stencil = EM_FALSE;
        attrs.majorVersion = 1;
        attrs.minorVersion = 0;
        context_ = emscripten_webgl_create_context(kCanvas, &attrs);
        if (context_ <= 0) {
            log::error("web", "this browser gives no WebGL context");
            return false;
        }
        emscripten_webgl_make_context_current(context_);
        renderer_ = GLES2Renderer::create();
        if (!renderer_) {
            log::error("web", "the GLES2 renderer cannot start (see the log)");
            return false;
        }

        files::setSearchPaths({kAssetDirectory});
        files::useWritableDirectory(kSavesDirectory);
        Settings::instance().open(files::join(kSavesDirectory, Settings::kFileName));
        Settings::instance().setFlushListener([] { qm_saves_push(); });
        Audio::instance().reset();
        Audio::instance().setBackend(std::make_unique<WebAudioBackend>());
        setHost(&host_);

        pixels_ = canvasPixels();
        renderer_->setSurface(0, int(pixels_.width), int(pixels_.height));
        Director::instance().setViewPolicy(ViewPolicy::KeepShape);
        Director::instance().setRenderer(renderer_.get());
        if (!surfaceCreated(pixels_, create_)) {
            log::error("web", "the game did not launch");
            return false;
        }
        listen();
        clock_.restart(emscripten_get_now() / 1000.0);
        emscripten_request_animation_frame_loop(&Shell::onFrame, this);
        qm_page_started();
        return true;
    }

    // For tests: the page's own clock stops and only step() runs frames, one animation interval
    // each, as the headless runner does; step(0) draws the still frame again.
    void holdClock(bool on) {
        clockHeld_ = on;
        clock_.restart(emscripten_get_now() / 1000.0);
    }
    void step(int frames) {
        if (contextLost_) return;
        followCanvasSize();
        Director& director = Director::instance();
        if (frames == 0) director.drawScene();
        for (int i = 0; i < frames; ++i) director.mainLoop(float(director.getAnimationInterval()));
    }

private:
    // The canvas fills the page (the page's style); its drawing buffer is that size in device
    // pixels.
    Size canvasPixels() const {
        double w = 0, h = 0;
        emscripten_get_element_css_size(kCanvas, &w, &h);
        double ratio = emscripten_get_device_pixel_ratio();
        return {float(std::max(1.0, std::round(w * ratio))),
                float(std::max(1.0, std::round(h * ratio)))};
    }

    void followCanvasSize() {
        Size px = canvasPixels();
        int w = 0, h = 0;
        emscripten_get_canvas_element_size(kCanvas, &w, &h);
        if (px.width == pixels_.width && px.height == pixels_.height && w == int(px.width) &&
            h == int(px.height))
            return;
        pixels_ = px;
        emscripten_set_canvas_element_size(kCanvas, int(px.width), int(px.height));
        Director::instance().setFrameSize(px);
        renderer_->setSurface(0, int(px.width), int(px.height));
    }

    // Whole steps of the animation interval for the time that passed, as on the desktop: the
    // game keeps its speed whatever the display's rate (FrameClock.h).
    static EM_BOOL onFrame(double, void* self) {
        auto* s = static_cast<Shell*>(self);
        if (s->background_ || s->contextLost_ || s->clockHeld_) return EM_TRUE;
        s->followCanvasSize();
        Director& director = Director::instance();
        const double interval = director.getAnimationInterval();
        const int steps = s->clock_.stepsAt(emscripten_get_now() / 1000.0, interval);
        for (int i = 0; i < steps; ++i) director.mainLoop(float(interval));
        return EM_TRUE;
    }

    void touch(int phase, int id, Vec2 view) {
        std::vector<TouchDispatcher::ViewTouch> set{{id, view}};
        auto& d = Director::instance().getTouchDispatcher();
        switch (phase) {
            case 0: d.touchesBegan(set); break;
            case 1: d.touchesMoved(set); break;
            case 2: d.touchesEnded(set); break;
            default: d.touchesCancelled(set); break;
        }
    }

    // Positions come in CSS pixels of the page, which the canvas fills from its top left
    // corner; the frame is in device pixels.
    Vec2 toView(double x, double y) const {
        double w = 0, h = 0;
        emscripten_get_element_css_size(kCanvas, &w, &h);
        float sx = w > 0 ? pixels_.width / float(w) : 1, sy = h > 0 ? pixels_.height / float(h) : 1;
        return {float(x) * sx, float(y) * sy};
    }

    static EM_BOOL onTouch(int type, const EmscriptenTouchEvent* e, void* self) {
        auto* s = static_cast<Shell*>(self);
        int phase = type == EMSCRIPTEN_EVENT_TOUCHSTART  ? 0
                    : type == EMSCRIPTEN_EVENT_TOUCHMOVE ? 1
                    : type == EMSCRIPTEN_EVENT_TOUCHEND  ? 2
                                                         : 3;
        for (int i = 0; i < e->numTouches; ++i) {
            const EmscriptenTouchPoint& t = e->touches[i];
            if (!t.isChanged) continue;
            int id = s->fingers_.idFor(t.identifier);
            s->touch(phase, id, s->toView(double(t.clientX), double(t.clientY)));
            if (phase >= 2) s->fingers_.release(t.identifier);
        }
        // Taken here, so the browser neither scrolls nor sends mouse copies of the touches.
        return EM_TRUE;
    }

    static EM_BOOL onMouse(int type, const EmscriptenMouseEvent* e, void* self) {
        auto* s = static_cast<Shell*>(self);
        Vec2 at = s->toView(double(e->clientX), double(e->clientY));
        if (type == EMSCRIPTEN_EVENT_MOUSEDOWN && e->button == 0) {
            s->mouseDown_ = true;
            s->touch(0, 0, at);
        } else if (type == EMSCRIPTEN_EVENT_MOUSEMOVE && s->mouseDown_) {
            s->touch(1, 0, at);
        } else if (type == EMSCRIPTEN_EVENT_MOUSEUP && e->button == 0 && s->mouseDown_) {
            s->mouseDown_ = false;
            s->touch(2, 0, at);
        }
        return EM_TRUE;
    }

    static EM_BOOL onKey(int, const EmscriptenKeyboardEvent* e, void*) {
        if (std::strcmp(e->key, "Escape") != 0 && std::strcmp(e->key, "Backspace") != 0)
            return EM_FALSE;
        if (!e->repeat) Director::instance().getTouchDispatcher().backKey();
        // Backspace would otherwise leave the page in some browsers.
        return EM_TRUE;
    }

    static EM_BOOL onVisibility(int, const EmscriptenVisibilityChangeEvent* e, void* self) {
        static_cast<Shell*>(self)->setBackground(e->hidden != 0);
        return EM_FALSE;
    }

    void setBackground(bool on) {
        if (on == background_) return;
        background_ = on;
        auto* app = Application::instance();
        if (on) {
            if (!contextLost_) renderer_->preserveRenderTargets();
            if (app) app->applicationDidEnterBackground();
        } else {
            if (app) app->applicationWillEnterForeground();
            clock_.restart(emscripten_get_now() / 1000.0);
        }
    }

    static EM_BOOL onContextLost(int, const void*, void* self) {
        log::warn("web", "the WebGL context was lost; waiting for it to come back");
        static_cast<Shell*>(self)->contextLost_ = true;
        // Handled, so that the browser restores the context.
        return EM_TRUE;
    }

    static EM_BOOL onContextRestored(int, const void*, void* self) {
        auto* s = static_cast<Shell*>(self);
        log::write(LogLevel::Info, "web", "the WebGL context is back");
        emscripten_webgl_make_context_current(s->context_);
        s->pixels_ = s->canvasPixels();
        Size px = s->pixels_;
        surfaceCreated(px, s->create_, [s, px] {
            s->renderer_->setSurface(0, int(px.width), int(px.height));
        });
        s->contextLost_ = false;
        s->clock_.restart(emscripten_get_now() / 1000.0);
        return EM_TRUE;
    }

    void listen() {
        const char* window = EMSCRIPTEN_EVENT_TARGET_WINDOW;
        emscripten_set_touchstart_callback(kCanvas, this, EM_TRUE, &Shell::onTouch);
        emscripten_set_touchmove_callback(kCanvas, this, EM_TRUE, &Shell::onTouch);
        emscripten_set_touchend_callback(kCanvas, this, EM_TRUE, &Shell::onTouch);
        emscripten_set_touchcancel_callback(kCanvas, this, EM_TRUE, &Shell::onTouch);
        emscripten_set_mousedown_callback(kCanvas, this, EM_TRUE, &Shell::onMouse);
        // Moves and the release count outside the canvas too, as a finger sliding off would.
        emscripten_set_mousemove_callback(window, this, EM_TRUE, &Shell::onMouse);
        emscripten_set_mouseup_callback(window, this, EM_TRUE, &Shell::onMouse);
        emscripten_set_keydown_callback(window, this, EM_TRUE, &Shell::onKey);
        emscripten_set_visibilitychange_callback(this, EM_TRUE, &Shell::onVisibility);
        emscripten_set_webglcontextlost_callback(kCanvas, this, EM_TRUE, &Shell::onContextLost);
        emscripten_set_webglcontextrestored_callback(kCanvas, this, EM_TRUE,
                                                     &Shell::onContextRestored);
    }

    const ApplicationFactory& create_;
    WebHost host_;
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context_ = 0;
    std::unique_ptr<GLES2Renderer> renderer_;
    Size pixels_;
    Fingers fingers_;
    FrameClock clock_;
    bool background_ = false;
    bool contextLost_ = false;
    bool mouseDown_ = false;
    bool clockHeld_ = false;
};

Shell* shell = nullptr;

}  // namespace

bool start(const ApplicationFactory& create) {
    // Lives as long as the page: the browser calls it back on every frame and event.
    static ApplicationFactory factory = create;
    shell = new Shell(factory);
    if (holdClockAtStart) shell->holdClock(true);
    if (shell->start()) return true;
    qm_page_failed();
    return false;
}

}  // namespace qm::web

// The tests' handles on the clock (tests/web/): held, the game runs only the frames they ask
// for, so that a browser and the headless runner reach the same moment. Held before main, the
// game's first frame already waits.
extern "C" EMSCRIPTEN_KEEPALIVE void qm_web_hold_clock(int on) {
    if (qm::web::shell) qm::web::shell->holdClock(on != 0);
    else qm::web::holdClockAtStart = on != 0;
}

extern "C" EMSCRIPTEN_KEEPALIVE void qm_web_step(int frames) {
    if (qm::web::shell) qm::web::shell->step(frames);
}

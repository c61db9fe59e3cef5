/*
 * Sets up an OpenGL ES 2 context on EGL's surfaceless platform and draws into a texture-backed
 * framebuffer that can be read back as an image. create() takes the shared display, picks a
 * configuration, then runs createContext() before createFramebuffer(), whose GL calls need the
 * context the first one made current. destroyContext() undoes both and serves the destructor,
 * recreate() and the failure paths. A null context_ or a zero fbo_ tells the other methods that
 * there is nothing to work on.
 */
#include "engine/render/gl/HeadlessContext.h"

#define EGL_NO_X11
#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES2/gl2.h>

#include <cstring>

#include "engine/base/Log.h"

namespace qm {

namespace {

void unavailable(const std::string& why) {
    log::error("render", "EGL unavailable: " + why + "; running without a GPU renderer");
}

// Matches whole names only. Looking for "EGL_KHR_image" in "EGL_KHR_image_base EGL_KHR_image", the
// first hit is followed by '_' and is passed over, and the search goes on to the second. A null
// list counts as empty, because eglQueryString returns null on failure.
bool hasExtension(const char* list, const char* name) {
    if (!list) return false;
    size_t n = std::strlen(name);
    for (const char* p = list; (p = std::strstr(p, name)); p += n)
        if ((p == list || p[-1] == ' ') && (p[n] == ' ' || p[n] == '\0')) return true;
    return false;
}

// The surfaceless display, initialised once for the process: terminating it would take the
// contexts of every other HeadlessContext with it.
EGLDisplay surfacelessDisplay() {
    // The lambda runs once even when it fails: EGL_NO_DISPLAY is then kept, and later calls return
    // it without trying or logging again.
    static EGLDisplay display = [] {
        // Client extensions are queried without a display, so this can be asked before one exists.
        const char* clientExtensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
        if (!hasExtension(clientExtensions, "EGL_MESA_platform_surfaceless")) {
            unavailable("no surfaceless platform (EGL_MESA_platform_surfaceless)");
            return EGL_NO_DISPLAY;
        }
        auto getPlatformDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(
            eglGetProcAddress("eglGetPlatformDisplayEXT"));
        if (!getPlatformDisplay) {
            unavailable("no eglGetPlatformDisplayEXT");
            return EGL_NO_DISPLAY;
        }
        EGLDisplay d = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
        EGLint major = 0, minor = 0;
        if (d == EGL_NO_DISPLAY || !eglInitialize(d, &major, &minor)) {
            unavailable(log::format("the surfaceless display does not initialise (0x%x)",
                                    eglGetError()));
            return EGL_NO_DISPLAY;
        }
        log::debug(log::format("EGL %d.%d surfaceless display, vendor %s", major, minor,
                               eglQueryString(d, EGL_VENDOR)));
        return d;
    }();
    return display;
}

}  // namespace

std::unique_ptr<HeadlessContext> HeadlessContext::create(int width, int height) {
    if (width < 1 || height < 1) {
        log::error("render", log::format("headless surface of %d x %d refused", width, height));
        return nullptr;
    }
    EGLDisplay display = surfacelessDisplay();
    if (display == EGL_NO_DISPLAY) return nullptr;
    if (!eglBindAPI(EGL_OPENGL_ES_API)) {
        unavailable("no OpenGL ES API");
        return nullptr;
    }
    // EGL_SURFACE_TYPE defaults to EGL_WINDOW_BIT; 0 drops that demand, so configurations that
    // cannot draw to a window still match.
    const EGLint attributes[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_ES2_BIT,
                                 EGL_SURFACE_TYPE, 0,
                                 EGL_RED_SIZE, 8, EGL_GREEN_SIZE, 8, EGL_BLUE_SIZE, 8,
                                 EGL_ALPHA_SIZE, 8, EGL_NONE};
    EGLConfig config = nullptr;
    EGLint count = 0;
    // eglChooseConfig also succeeds when nothing matches, so the count has to be checked too.
    if (!eglChooseConfig(display, attributes, &config, 1, &count) || count < 1) {
        unavailable("no RGBA8 configuration for OpenGL ES 2");
        return nullptr;
    }
    auto c = std::make_unique<HeadlessContext>(Key{});
    c->display_ = display;
    c->config_ = config;
    c->width_ = width;
    c->height_ = height;
    if (!c->createContext() || !c->createFramebuffer()) return nullptr;
    return c;
}

HeadlessContext::~HeadlessContext() { destroyContext(); }

bool HeadlessContext::createContext() {
    const EGLint attributes[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
    EGLContext ctx = eglCreateContext(display_, static_cast<EGLConfig>(config_), EGL_NO_CONTEXT,
                                      attributes);
    if (ctx == EGL_NO_CONTEXT) {
        unavailable(log::format("no OpenGL ES 2 context (0x%x)", eglGetError()));
        return false;
    }
    // Stored before the check below, since makeCurrent() and destroyContext() both work from the
    // member.
    context_ = ctx;
    if (!makeCurrent()) {
        unavailable(log::format("the context cannot be made current without a surface (0x%x)",
                                eglGetError()));
        destroyContext();
        return false;
    }
    return true;
}

bool HeadlessContext::createFramebuffer() {
    GLuint texture = 0, fbo = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    // A null pointer allocates the storage but leaves its contents undefined; the glClear below
    // gives the first frame known pixels.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, width_, height_, 0, GL_RGB, GL_UNSIGNED_BYTE, nullptr);
    glBindTexture(GL_TEXTURE_2D, 0);
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        unavailable(log::format("no %d x %d off-screen framebuffer", width_, height_));
        // The two names are still only in locals here, so the objects go away with the context
        // itself.
        destroyContext();
        return false;
    }
    // A context first made current without a surface starts with an empty viewport, so it must be
    // set by hand.
    glViewport(0, 0, width_, height_);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    fbo_ = fbo;
    colour_ = texture;
    return true;
}

void HeadlessContext::destroyContext() {
    if (!context_) return;
    // The framebuffer dies with the context; deleting it first keeps nothing alive in Mesa's
    // shared state.
    if (makeCurrent()) {
        GLuint fbo = fbo_, texture = colour_;
        if (fbo) glDeleteFramebuffers(1, &fbo);
        if (texture) glDeleteTextures(1, &texture);
    }
    fbo_ = colour_ = 0;
    EGLDisplay display = static_cast<EGLDisplay>(display_);
    // EGL puts off destroying a context that is still current, so it is released first. Afterwards
    // this thread has no current context, and another HeadlessContext must call makeCurrent()
    // before drawing.
    eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    eglDestroyContext(display, static_cast<EGLContext>(context_));
    context_ = nullptr;
}

bool HeadlessContext::makeCurrent() {
    if (!context_) return false;
    return eglMakeCurrent(static_cast<EGLDisplay>(display_), EGL_NO_SURFACE, EGL_NO_SURFACE,
                          static_cast<EGLContext>(context_)) == EGL_TRUE;
}

void HeadlessContext::present() {
    // glFinish acts on the thread's current context, so this one must already be current.
    if (context_) glFinish();
}

bool HeadlessContext::recreate() {
    // Display, configuration and size are kept. The framebuffer name may differ afterwards, so
    // callers must ask framebuffer() again.
    destroyContext();
    return createContext() && createFramebuffer();
}

Image HeadlessContext::readPixels() {
    Image img;
    if (!makeCurrent() || !fbo_) return img;
    img.width = width_;
    img.height = height_;
    std::vector<uint8_t> bottomUp(size_t(width_) * size_t(height_) * 4);
    GLint previous = 0;
    // The caller's framebuffer binding is put back after the read, so reading pixels does not
    // redirect later drawing.
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    // Rows must be tightly packed to fit the buffer: with an alignment of 8, a row of 3 pixels (12
    // bytes) would take up 16.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(previous));
    img.rgba.resize(bottomUp.size());
    size_t row = size_t(width_) * 4;
    // GL returns the bottom row first. With a height of 4, output row 0 is copied from row 3 and
    // output row 3 from row 0.
    for (int y = 0; y < height_; ++y)
        std::memcpy(&img.rgba[size_t(y) * row], &bottomUp[size_t(height_ - 1 - y) * row], row);
    unpremultiplyAlpha(img);
    return img;
}

bool HeadlessContext::savePng(const std::string& path) {
    Image img = readPixels();
    if (img.empty()) {
        log::error("render", "no frame to save to " + path);
        return false;
    }
    return png::writeFile(path, img);
}

}  // namespace qm

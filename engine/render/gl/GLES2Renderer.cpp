/*
 * Draws textured and plain coloured quads with OpenGL ES 2. drawQuad uploads what a quad needs and
 * queues it in plan_; flush turns the queue into draw calls for the top entry of levels_, so it
 * has to run before that entry changes or before queued textures get new pixels. The bottom entry
 * is the screen, and beginTarget and endTarget push and pop textures drawn into above it. cache_
 * mirrors the GL state so that repeated calls are skipped; code that changes GL directly must
 * update or reset it. A new context needs its programs and buffers first, then setDefaultValues.
 */
#include "engine/render/gl/GLES2Renderer.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <iterator>
#include <string>

#include "engine/base/Log.h"
#include "engine/render/Image.h"
#include "engine/render/FramePlan.h"
#include "engine/render/QuadGeometry.h"
#include "engine/render/Texture.h"

namespace qm {

namespace {

// link() binds these slots by name in both programs, so one set of vertex pointers serves either
// of them.
enum Attribute : GLuint { kPosition = 0, kTexCoord = 1, kColor = 2 };
// Indices into programs_; reloadDefaultShaders lists its fragment sources in this order.
enum ProgramIndex { kTextured = 0, kPlainColour = 1 };

// u_projection holds a scale in xy and an offset in zw, as projectionFor fills them. With a view
// 800 wide at origin 0 these are 2/800 and -1 in x, so x = 400 lands on 0, the middle.
const char* const kVertexShader = R"(
attribute vec2 a_position;
attribute vec2 a_texCoord;
attribute vec4 a_color;
uniform vec4 u_projection;
varying lowp vec4 v_color;
varying mediump vec2 v_texCoord;
void main() {
    gl_Position = vec4(a_position * u_projection.xy + u_projection.zw, 0.0, 1.0);
    v_color = a_color;
    v_texCoord = a_texCoord;
}
)";

const char* const kTexturedFragment = R"(
precision mediump float;
uniform sampler2D u_texture;
varying lowp vec4 v_color;
varying mediump vec2 v_texCoord;
void main() {
    gl_FragColor = texture2D(u_texture, v_texCoord) * v_color;
}
)";

const char* const kColourFragment = R"(
precision mediump float;
varying lowp vec4 v_color;
void main() {
    gl_FragColor = v_color;
}
)";

// Returns 0 after logging the driver's message; link() takes 0 as failure.
GLuint compile(GLenum kind, const char* source) {
    GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        // Zeroed, so that the text still ends properly if the driver writes nothing.
        char info[512] = {};
        glGetShaderInfoLog(shader, sizeof info, nullptr, info);
        log::error("render", std::string("shader does not compile: ") + info);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

// Both shaders are compiled before either result is tested, so one run logs the errors of both.
// Returns 0 on failure with nothing left behind.
GLuint link(const char* fragmentSource) {
    GLuint vs = compile(GL_VERTEX_SHADER, kVertexShader);
    GLuint fs = compile(GL_FRAGMENT_SHADER, fragmentSource);
    if (!vs || !fs) {
        // GL ignores a shader name of 0, so the one that failed needs no test.
        glDeleteShader(vs);
        glDeleteShader(fs);
        return 0;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    // Locations bound by name only count from the next link, so these calls must come before
    // glLinkProgram.
    glBindAttribLocation(program, kPosition, "a_position");
    glBindAttribLocation(program, kTexCoord, "a_texCoord");
    glBindAttribLocation(program, kColor, "a_color");
    glLinkProgram(program);
    // An attached shader is only marked for deletion here; it goes when the program does.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char info[512] = {};
        glGetProgramInfoLog(program, sizeof info, nullptr, info);
        log::error("render", std::string("shader program does not link: ") + info);
        glDeleteProgram(program);
        return 0;
    }
    return program;
}

// Halves round away from zero: 2.5 gives 3 and -2.5 gives -3.
int roundToPixel(float v) { return int(std::lround(v)); }

// Looks at the alpha bytes alone, every fourth from index 3. An image without pixels would count
// as opaque; ensureUploaded turns those away before it asks.
bool fullyOpaque(const Image& img) {
    for (size_t i = 3; i < img.rgba.size(); i += 4)
        if (img.rgba[i] != 255) return false;
    return true;
}

TexelBox wholeOf(const Texture& t) { return {0, 0, t.pixelsWide(), t.pixelsHigh()}; }

// The states the game draws in. A software driver compiles a shader variant for each the
// first time it is drawn with, a few hundred milliseconds on a busy machine; drawing each once
// when the context is made keeps that out of the first frame of a screen.
struct WarmBlend {
    bool on;
    BlendFunc func;
};
// With blending off the function has no effect, so a single entry covers that case.
constexpr WarmBlend kWarmBlends[] = {
    {false, BlendFunc::premultiplied()},
    {true, BlendFunc::premultiplied()},
    {true, BlendFunc::additive()},
    {true, {blend::One, blend::One}},
    {true, {blend::Zero, blend::OneMinusSrcAlpha}},
};
// Drivers sample power-of-two textures apart from the others.
constexpr int kWarmTextureSizes[] = {2, 3};
// The two filters drawBatches switches between.
constexpr GLint kWarmFilters[] = {GL_LINEAR, GL_NEAREST};
constexpr int kWarmTargetSize = 4;

}  // namespace

std::unique_ptr<GLES2Renderer> GLES2Renderer::create() {
    // GL returns null here when no context is current on this thread.
    if (!glGetString(GL_VERSION)) {
        log::error("render", "the GLES2 renderer needs a current GL context; none is");
        return nullptr;
    }
    auto r = std::make_unique<GLES2Renderer>(Key{});
    GLint maxSize = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
    // A driver that reports nothing leaves the renderer's own default in place.
    if (maxSize > 0) r->maxTextureSize_ = maxSize;
    // Shared with the picture reader, and TextureCache::page measures atlas pages against the same
    // limit.
    png::setMaxDimension(r->maxTextureSize_);
    // Until a shell says otherwise, frames go where the context currently draws.
    GLint fbo = 0, viewport[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &fbo);
    glGetIntegerv(GL_VIEWPORT, viewport);
    // Only the viewport's width and height are kept; enterLevel places the viewport at 0, 0.
    r->levels_.front() = {unsigned(fbo), viewport[2], viewport[3], nullptr, {}};
    r->reloadDefaultShaders();
    r->reinitPrimitives();
    if (!r->ready()) {
        log::error("render", "the GLES2 renderer cannot start: its shaders or buffers failed");
        // The destructor releases once more when r goes; that second pass finds only zeroed names
        // and deletes nothing.
        r->releaseGpuObjects();
        return nullptr;
    }
    // The director applies its defaults once it is given the renderer.
    graphics::setDevice(r.get());
    return r;
}

// The renderer stops being the device before its objects go. Its GL context must still be current,
// since the names are deleted through it.
GLES2Renderer::~GLES2Renderer() {
    graphics::removeDevice(this);
    releaseGpuObjects();
}

// Deletes by name and zeroes each name, so a second call does no harm. Textures outlive this: with
// a handle of 0, ensureUploaded uploads them again. Pixels that exist only on the GPU are lost
// unless preserveRenderTargets ran before.
void GLES2Renderer::releaseGpuObjects() {
    Texture::forEachLive([](Texture& t) {
        if (t.gpuHandle) {
            GLuint id = t.gpuHandle;
            glDeleteTextures(1, &id);
        }
        t.gpuHandle = 0;
        t.gpuVersion = 0;
    });
    for (auto& [texture, fbo] : framebuffers_) {
        GLuint id = fbo;
        glDeleteFramebuffers(1, &id);
    }
    framebuffers_.clear();
    gpuAhead_.clear();
    for (Program& p : programs_) {
        if (p.id) glDeleteProgram(p.id);
        p = Program{};
    }
    GLuint buffers[2] = {vbo_, ibo_};
    if (vbo_ || ibo_) glDeleteBuffers(2, buffers);
    vbo_ = ibo_ = 0;
}

void GLES2Renderer::setSurface(unsigned framebuffer, int pixelsWide, int pixelsHigh) {
    Level& screen = levels_.front();
    screen.fbo = framebuffer;
    screen.width = pixelsWide;
    screen.height = pixelsHigh;
    // While a target is open only the stored numbers change; the enterLevel in endTarget binds the
    // new surface later.
    if (levels_.size() == 1) {
        flush();
        enterLevel();
    }
}

void GLES2Renderer::beginFrame() {
    frame_ = FrameStats{};
    framePixels_ = 0;
    if (!ready()) return;
    if (levels_.size() > 1) {
        log::warn("render", "a frame began while a render target was still being drawn into; "
                            "the target is closed");
        // The queued quads belong to the open target, so they are drawn while it is still the top
        // level.
        flush();
        levels_.resize(1);
    }
    levels_.front().clips.clear();
    enterLevel();
    // glClear obeys the scissor, so a box left on would leave the rest of the surface uncleared.
    applyScissor(std::nullopt);
    glClearColor(clearColor_.r, clearColor_.g, clearColor_.b, clearColor_.a);
    glClear(GL_COLOR_BUFFER_BIT);
}

// Draws what is still queued and publishes the frame's numbers in lastFrame_, which stays readable
// while the next frame counts from zero.
void GLES2Renderer::endFrame() {
    flush();
    const Level& screen = levels_.front();
    double screenPixels = double(screen.width) * double(screen.height);
    // How many times over the screen was painted, with pixels drawn into targets counted too:
    // 12500 pixels on a 100 x 50 surface give 2.5. A surface without area gives 0 instead of a
    // division by zero.
    frame_.fill = screenPixels > 0 ? framePixels_ / screenPixels : 0;
    lastFrame_ = frame_;
}

// A null texture means a plain coloured quad. A region has its pixels on its atlas page, so the
// page is what must be on the GPU, while the plan is given the region itself.
void GLES2Renderer::drawQuad(Texture* texture, const QuadVertex (&corners)[4], BlendFunc blend) {
    if (!ready()) return;
    Texture* drawn = texture && texture->atlasPage() ? texture->atlasPage() : texture;
    // Comes before the quad is queued, because an upload may flush: quads already waiting are
    // drawn with the old pixels and this one with the new.
    if (drawn && !ensureUploaded(*drawn)) return;
    plan_.add(texture, corners, blend, {pixelMapping(), clipBox(), levels_.back().target});
}

// Turns the units quads are given in into pixels of the top level. On the screen the view is
// stretched to the surface: a view 400 x 300 on 800 x 600 pixels gives a scale of 2 both ways. In
// a target one unit is one pixel.
PixelMapping GLES2Renderer::pixelMapping() const {
    const Level& level = levels_.back();
    // Targets are drawn upside down (see projectionFor); their clip boxes are too.
    if (level.target) return {1, 1, level.height};
    return {float(level.width) / view_.size.width, float(level.height) / view_.size.height, 0,
            view_.origin.x, view_.origin.y};
}

// Looking at the last clip is enough, because pushClip has already cut it to the ones below.
PixelRect GLES2Renderer::clipBox() const {
    const Level& level = levels_.back();
    PixelRect clip{0, 0, level.width, level.height};
    if (!level.clips.empty()) clip = clip.intersect(level.clips.back());
    return clip;
}

// Makes the GPU copy match the texture's version and returns false when the texture cannot be
// drawn. It may flush and it changes the bound texture.
bool GLES2Renderer::ensureUploaded(Texture& t) {
    // Returns before pixels() is asked for, as the CPU copy may have been dropped after the last
    // upload.
    if (t.gpuHandle && t.gpuVersion == t.version()) return true;
    const Image& img = t.pixels();
    // A buffer shorter than its stated size would make glTexImage2D read past its end.
    if (img.empty() || img.rgba.size() < size_t(img.width) * size_t(img.height) * 4) return false;
    if (img.width > maxTextureSize_ || img.height > maxTextureSize_) {
        // Told once per renderer, not once per texture, or every frame would fill the log.
        if (!toldTooLarge_) {
            toldTooLarge_ = true;
            log::warn("render", log::format("texture %s is %d x %d, larger than this GPU's %d; "
                                            "not drawn",
                                            t.name().c_str(), img.width, img.height,
                                            maxTextureSize_));
        }
        return false;
    }
    // Quads already batched with the old pixels must be drawn before the pixels change.
    if (t.gpuHandle && plan_.batch().references(&t)) flush();
    if (!t.gpuHandle) {
        GLuint id = 0;
        glGenTextures(1, &id);
        t.gpuHandle = id;
        // Mirrors the linear filter set below; drawBatches compares against it before it changes
        // the filter.
        t.gpuNearest = false;
        bindTexture(id);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        // ES 2 samples a texture whose sides are not powers of two only with clamped edges and a
        // filter without mipmaps; otherwise it reads as black.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    } else {
        bindTexture(t.gpuHandle);
    }
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, img.width, img.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 img.rgba.data());
    t.gpuVersion = t.version();
    // The opaque and visible boxes are measured from the CPU pixels, so this must happen before
    // dropPixelsIfReloadable.
    t.gpuOpaque = fullyOpaque(img);
    t.gpuVisible = visibleBox(img.rgba.data(), img.width, img.height);
    t.gpuOpaqueBox = t.gpuOpaque ? wholeOf(t) : opaqueBox(img.rgba.data(), img.width, img.height);
    t.gpuMoreOpaqueBoxes.clear();
    t.dropPixelsIfReloadable();
    // The GPU now holds what the CPU copy held, so there is nothing newer to read back.
    gpuAhead_.erase(&t);
    ++uploads_;
    return true;
}

// Makes the framebuffer on first use and keeps it until the texture is destroyed or the context's
// objects go. The texture must already be uploaded, since its handle is attached here. Returns 0
// on failure and stores nothing, so a later call tries again.
unsigned GLES2Renderer::framebufferFor(Texture& t) {
    auto it = framebuffers_.find(&t);
    if (it != framebuffers_.end()) return it->second;
    GLuint fbo = 0;
    glGenFramebuffers(1, &fbo);
    bindFramebuffer(fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.gpuHandle, 0);
    GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    // Puts the current level back, because callers still have queued quads to flush into it.
    bindFramebuffer(levels_.back().fbo);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        log::error("render", log::format("render target %d x %d cannot be drawn into (status 0x%x)",
                                         t.pixelsWide(), t.pixelsHigh(), status));
        glDeleteFramebuffers(1, &fbo);
        return 0;
    }
    framebuffers_[&t] = fbo;
    return fbo;
}

// Writes scale x, scale y, offset x and offset y for u_projection. In a target 100 high, y = 10
// gives 1 - 0.2 = 0.8, which is pixel row 90.
void GLES2Renderer::projectionFor(const Level& level, float out[4]) const {
    if (level.target) {
        // Targets are drawn upside down, so that their first row in memory is the picture's
        // top row like every uploaded image: they need no flipping when shown or read back.
        out[0] = 2.0f / float(level.width);
        out[1] = -2.0f / float(level.height);
        out[2] = -1.0f;
        out[3] = 1.0f;
        return;
    }
    // The view's edges land on -1 and 1. With origin 100 and width 400 the offset is -1.5, so x =
    // 100 gives 0.5 - 1.5 = -1 and x = 500 gives 2.5 - 1.5 = 1.
    out[0] = 2.0f / view_.size.width;
    out[1] = 2.0f / view_.size.height;
    out[2] = -1.0f - 2.0f * view_.origin.x / view_.size.width;
    out[3] = -1.0f - 2.0f * view_.origin.y / view_.size.height;
}

// Points GL and the batch at the top level. Quads queued for another level must be flushed before,
// as they would end up in this one.
void GLES2Renderer::enterLevel() {
    if (!ready()) return;
    const Level& level = levels_.back();
    bindFramebuffer(level.fbo);
    PixelRect vp{0, 0, level.width, level.height};
    if (cache_.viewport != vp) {
        glViewport(0, 0, level.width, level.height);
        cache_.viewport = vp;
    }
    plan_.batch().setScissor(level.clips.empty() ? std::nullopt
                                          : std::optional<PixelRect>(level.clips.back()));
}

// Edges are rounded, not sizes, so two clips that share an edge leave neither a gap nor an
// overlap: 10.4 to 20.6 becomes 10 to 21, 11 pixels wide.
void GLES2Renderer::pushClip(const Rect& r) {
    Level& level = levels_.back();
    PixelRect box;
    if (level.target) {
        int x0 = roundToPixel(r.minX()), x1 = roundToPixel(r.maxX());
        // Mirrored like the target's drawing: in a target 100 high, y from 10 to 30 becomes rows
        // 70 to 90.
        int y0 = level.height - roundToPixel(r.maxY()), y1 = level.height - roundToPixel(r.minY());
        box = {x0, y0, x1 - x0, y1 - y0};
    } else {
        const PixelMapping map = pixelMapping();
        const Vec2 lo = map.toPixels(r.origin), hi = map.toPixels({r.maxX(), r.maxY()});
        int x0 = roundToPixel(lo.x), x1 = roundToPixel(hi.x);
        int y0 = roundToPixel(lo.y), y1 = roundToPixel(hi.y);
        box = {x0, y0, x1 - x0, y1 - y0};
    }
    // A rectangle turned inside out becomes an empty clip; glScissor refuses negative sizes.
    box.w = std::max(0, box.w);
    box.h = std::max(0, box.h);
    // Cutting to the outer clip here means a nested clip cannot show more than the one around it.
    if (!level.clips.empty()) box = box.intersect(level.clips.back());
    level.clips.push_back(box);
    // Each batch carries its own scissor, so quads already queued keep theirs and no flush is
    // needed.
    plan_.batch().setScissor(box);
}

// Pushes the whole level as a clip, so popClip matches it like any other. Clips pushed above it
// are cut only to the level and no longer to the clips outside.
void GLES2Renderer::pushUnclipped() {
    Level& level = levels_.back();
    const PixelRect whole{0, 0, level.width, level.height};
    level.clips.push_back(whole);
    plan_.batch().setScissor(std::nullopt);
}

bool GLES2Renderer::isDrawingTarget() const { return levels_.back().target != nullptr; }

void GLES2Renderer::popClip() {
    Level& level = levels_.back();
    if (level.clips.empty()) {
        log::warn("render", "popClip without pushClip; ignored");
        return;
    }
    level.clips.pop_back();
    plan_.batch().setScissor(level.clips.empty() ? std::nullopt
                                          : std::optional<PixelRect>(level.clips.back()));
}

// Later quads go into the texture until endTarget. Its old contents stay; clearTarget is what
// empties it. On false nothing was pushed, so endTarget must not follow.
bool GLES2Renderer::beginTarget(Texture& target) {
    if (!ready() || !ensureUploaded(target)) return false;
    unsigned fbo = framebufferFor(target);
    if (!fbo) return false;
    // Still under the old top level, whose framebuffer and projection the queued quads need.
    flush();
    // The new level starts without clips, so those outside do not reach into the target; they
    // apply again once it is popped.
    levels_.push_back({fbo, target.pixelsWide(), target.pixelsHigh(), &target, {}});
    enterLevel();
    gpuAhead_.insert(&target);
    // What is drawn now may make texels transparent; gpuVisible and gpuOpaqueBox follow
    // each quad.
    target.gpuOpaque = false;
    return true;
}

void GLES2Renderer::endTarget() {
    if (levels_.size() < 2) {
        log::warn("render", "endTarget without beginTarget; ignored");
        return;
    }
    // flush reads the top level, so it has to run before the pop.
    flush();
    levels_.pop_back();
    enterLevel();
}

// Clears at once, without opening a level, so it also works while another target is being drawn
// into.
bool GLES2Renderer::clearTarget(Texture& target, Color4F c) {
    if (!ready() || !ensureUploaded(target)) return false;
    unsigned fbo = framebufferFor(target);
    if (!fbo) return false;
    // Quads queued earlier may show this target or be meant for it, so they are drawn before its
    // pixels go.
    flush();
    bindFramebuffer(fbo);
    applyScissor(std::nullopt);
    glClearColor(c.r, c.g, c.b, c.a);
    glClear(GL_COLOR_BUFFER_BIT);
    bindFramebuffer(levels_.back().fbo);
    gpuAhead_.insert(&target);
    markCleared(target, c);
    return true;
}

// Copies a target's pixels from the GPU to the CPU. When the GPU holds nothing newer there is
// nothing to copy, and the result only says whether the texture is on the GPU.
bool GLES2Renderer::readTarget(Texture& target) {
    if (!gpuAhead_.count(&target)) return ready() && target.gpuHandle != 0;
    auto it = framebuffers_.find(&target);
    if (!ready() || it == framebuffers_.end()) return false;
    // Quads still queued for this target have to be in the picture that is read.
    flush();
    bindFramebuffer(it->second);
    Image img;
    img.width = target.pixelsWide();
    img.height = target.pixelsHigh();
    img.rgba.resize(size_t(img.width) * size_t(img.height) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, img.width, img.height, GL_RGBA, GL_UNSIGNED_BYTE, img.rgba.data());
    bindFramebuffer(levels_.back().fbo);
    target.setPixels(std::move(img));
    // Marks the new CPU pixels as already uploaded, or the next draw would send the same pixels
    // back.
    target.gpuVersion = target.version();
    // A target still open will be drawn into further, so it stays marked as newer on the GPU.
    bool stillDrawing = false;
    for (const Level& l : levels_) stillDrawing |= l.target == &target;
    if (!stillDrawing) gpuAhead_.erase(&target);
    return true;
}

// For use while the context still works, before its contents are lost. The set is copied first
// because readTarget erases from it.
void GLES2Renderer::preserveRenderTargets() {
    std::vector<Texture*> targets(gpuAhead_.begin(), gpuAhead_.end());
    for (Texture* t : targets) readTarget(*t);
}

// Draws the queue for the top level, after the plan has dropped hidden quads and cut partly hidden
// ones. The plan is cleared last because drawn is a reference that both steps still read.
void GLES2Renderer::flush() {
    if (plan_.batch().empty()) return;
    OcclusionCounts counts;
    const QuadBatch& drawn = plan_.drawn(pixelMapping(), counts);
    frame_.hiddenQuads += counts.dropped;
    frame_.cutQuads += counts.split;
    countFill(drawn);
    drawBatches(drawn);
    plan_.clear();
}

// Adds up the pixels each quad covers inside its clip. Overlapping quads count each time, which is
// how fill can exceed 1.
void GLES2Renderer::countFill(const QuadBatch& drawn) {
    const Level& level = levels_.back();
    const PixelMapping map = pixelMapping();
    const auto& vertices = drawn.vertices();
    for (const DrawBatch& b : drawn.batches()) {
        PixelRect clip{0, 0, level.width, level.height};
        if (b.scissor) clip = clip.intersect(*b.scissor);
        for (uint32_t i = b.firstQuad; i < b.firstQuad + b.quadCount; ++i) {
            Vec2 pixels[4];
            for (size_t c = 0; c < 4; ++c) {
                const GpuVertex& v = vertices[size_t(i) * 4 + c];
                pixels[c] = map.toPixels({v.x, v.y});
            }
            framePixels_ += qm::coveredPixels(pixels, clip);
        }
        frame_.quads += b.quadCount;
    }
}

void GLES2Renderer::drawBatches(const QuadBatch& drawn) {
    const auto& vertices = drawn.vertices();
    bindBuffers();
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * sizeof(GpuVertex)), vertices.data(),
                 GL_STREAM_DRAW);
    float projection[4];
    projectionFor(levels_.back(), projection);
    // The range is worked out once, so the calls left are those before this flush, although
    // drawCalls grows inside the loop.
    for (const DrawBatch& b : mergedToBudget(drawn.batches(), FramePlan::callsLeft(frame_.drawCalls))) {
        Program& p = programs_[b.texture ? kTextured : kPlainColour];
        useProgram(p);
        // A uniform belongs to its program, so each program remembers the projection it was last
        // given.
        if (std::memcmp(p.projectionSet, projection, sizeof projection) != 0) {
            glUniform4fv(p.projection, 1, projection);
            std::memcpy(p.projectionSet, projection, sizeof projection);
        }
        if (b.texture) {
            bindTexture(b.texture->gpuHandle);
            // The filter is stored in the texture object itself, so it is tracked per texture and
            // not in cache_.
            if (b.texture->gpuNearest != b.pixelExact) {
                GLint filter = b.pixelExact ? GL_NEAREST : GL_LINEAR;
                glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
                glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
                b.texture->gpuNearest = b.pixelExact;
            }
        }
        applyBlend(b.blend, b.blendingNeeded());
        applyScissor(b.scissor);
        // ES 2 cannot add a base vertex to the indices, so the pointers move instead: a batch
        // starting at quad 10 skips 40 vertices and again uses the indices from 0.
        auto offset = [&b](size_t field) {
            return reinterpret_cast<const void*>(size_t(b.firstQuad) * 4 * sizeof(GpuVertex) + field);
        };
        glVertexAttribPointer(kPosition, 2, GL_FLOAT, GL_FALSE, sizeof(GpuVertex),
                              offset(offsetof(GpuVertex, x)));
        glVertexAttribPointer(kTexCoord, 2, GL_FLOAT, GL_FALSE, sizeof(GpuVertex),
                              offset(offsetof(GpuVertex, u)));
        glVertexAttribPointer(kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(GpuVertex),
                              offset(offsetof(GpuVertex, r)));
        glDrawElements(GL_TRIANGLES, GLsizei(b.quadCount * 6), GL_UNSIGNED_SHORT, nullptr);
        ++frame_.drawCalls;
        ++totalDrawCalls_;
    }
}

void GLES2Renderer::useProgram(Program& p) {
    if (cache_.program == p.id) return;
    glUseProgram(p.id);
    cache_.program = p.id;
}

void GLES2Renderer::bindFramebuffer(unsigned fbo) {
    if (cache_.fbo == fbo) return;
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    cache_.fbo = fbo;
}

// All textures go to unit 0, which setDefaultValues makes active, so one remembered name is
// enough.
void GLES2Renderer::bindTexture(unsigned id) {
    if (cache_.texture == id) return;
    glBindTexture(GL_TEXTURE_2D, id);
    cache_.texture = id;
}

// Plain ES 2 has no vertex array objects: these bindings are context-wide and hold until the
// buffers or the context are replaced.
void GLES2Renderer::bindBuffers() {
    if (cache_.buffersBound) return;
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    glEnableVertexAttribArray(kPosition);
    glEnableVertexAttribArray(kTexCoord);
    glEnableVertexAttribArray(kColor);
    cache_.buffersBound = true;
}

void GLES2Renderer::applyBlend(BlendFunc blend, bool enabled) {
    if (cache_.blendOn != enabled) {
        if (enabled) glEnable(GL_BLEND);
        else glDisable(GL_BLEND);
        cache_.blendOn = enabled;
    }
    // With blending off the function is left alone, so the remembered one stays true for when
    // blending returns.
    if (!enabled || cache_.blend == blend) return;
    glBlendFunc(blend.src, blend.dst);
    cache_.blend = blend;
}

// Switching the test off leaves the box set in GL, so a later clip with the same box only needs
// the test on again.
void GLES2Renderer::applyScissor(const std::optional<PixelRect>& scissor) {
    bool on = scissor.has_value();
    if (cache_.scissorOn != on) {
        if (on) glEnable(GL_SCISSOR_TEST);
        else glDisable(GL_SCISSOR_TEST);
        cache_.scissorOn = on;
    }
    if (on && cache_.scissorBox != *scissor) {
        glScissor(scissor->x, scissor->y, scissor->w, scissor->h);
        cache_.scissorBox = *scissor;
    }
}

// For a lost context. It must come before reloadDefaultShaders and reinitPrimitives, which delete
// any old names they find.
void GLES2Renderer::invalidateStateCache() {
    // Every name below belonged to the lost context; deleting them now could hit objects of
    // the new one, so they are only forgotten.
    cache_ = StateCache{};
    Texture::forEachLive([](Texture& t) {
        t.gpuHandle = 0;
        t.gpuVersion = 0;
    });
    framebuffers_.clear();
    gpuAhead_.clear();
    for (Program& p : programs_) p = Program{};
    vbo_ = ibo_ = 0;
    // Queued quads are dropped without being drawn, and open targets are closed, since their
    // framebuffers went with the context.
    plan_.clear();
    levels_.resize(1);
    levels_.front().clips.clear();
}

void GLES2Renderer::reloadDefaultShaders() {
    for (Program& p : programs_) {
        if (p.id) glDeleteProgram(p.id);
        p = Program{};
    }
    // GL may hand a deleted name out again; remembering it would make useProgram skip a call that
    // is needed.
    cache_.program.reset();
    const char* fragments[2] = {kTexturedFragment, kColourFragment};
    for (int i = 0; i < 2; ++i) {
        GLuint id = link(fragments[i]);
        if (!id) continue;
        programs_[i].id = id;
        programs_[i].projection = glGetUniformLocation(id, "u_projection");
        if (i == kTextured) {
            // glUniform1i sets the program in use, so it has to be made current first.
            glUseProgram(id);
            glUniform1i(glGetUniformLocation(id, "u_texture"), 0);
            cache_.program = id;
        }
    }
}

void GLES2Renderer::reinitPrimitives() {
    if (vbo_ || ibo_) {
        GLuint old[2] = {vbo_, ibo_};
        glDeleteBuffers(2, old);
    }
    GLuint buffers[2] = {0, 0};
    glGenBuffers(2, buffers);
    vbo_ = buffers[0];
    ibo_ = buffers[1];
    // Corners come bottom-left, bottom-right, top-left, top-right: two triangles per quad.
    std::vector<uint16_t> indices(size_t(QuadBatch::kMaxQuadsPerBatch) * 6);
    for (uint32_t q = 0; q < QuadBatch::kMaxQuadsPerBatch; ++q) {
        // 16-bit indices reach vertex 65535, so a batch can hold at most 16384 quads.
        uint16_t v = uint16_t(q * 4);
        uint16_t* i = &indices[size_t(q) * 6];
        // For quad 1 this gives 4, 5, 6 and 6, 5, 7.
        i[0] = v; i[1] = uint16_t(v + 1); i[2] = uint16_t(v + 2);
        i[3] = uint16_t(v + 2); i[4] = uint16_t(v + 1); i[5] = uint16_t(v + 3);
    }
    // The new buffers are not bound yet; bindBuffers must bind ibo_ before glBufferData can fill
    // it.
    cache_.buffersBound = false;
    bindBuffers();
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(uint16_t)),
                 indices.data(), GL_STATIC_DRAW);
}

void GLES2Renderer::setDefaultValues(const Rect& view) {
    // An empty view is ignored, because pixelMapping and projectionFor divide by its size.
    if (view.size.width > 0 && view.size.height > 0) view_ = view;
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DITHER);
    glEnable(GL_BLEND);
    cache_.blendOn = true;
    glActiveTexture(GL_TEXTURE0);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Forgotten, not set: the next use of each then makes its GL call whatever the state was.
    cache_.blend.reset();
    cache_.viewport.reset();
    cache_.scissorOn.reset();
    for (Program& p : programs_) std::memset(p.projectionSet, 0, sizeof p.projectionSet);
    // Called once for each context, after its programs and buffers are made; the states above
    // (dithering off above all) are part of what the driver compiles for.
    if (ready()) warmShaderVariants();
    enterLevel();
}

void GLES2Renderer::uploadNow(Texture& t) {
    if (ready()) ensureUploaded(t);
}

// Must run while the texture is still valid, as the flush may draw from it. Maps and sets here are
// keyed by its address, which a later texture could be given again.
void GLES2Renderer::textureDestroyed(Texture& t) {
    if (plan_.batch().references(&t)) flush();
    if (auto it = framebuffers_.find(&t); it != framebuffers_.end()) {
        GLuint fbo = it->second;
        // GL falls back to framebuffer 0 when the bound one is deleted, and the surface may be
        // another.
        if (cache_.fbo == fbo) bindFramebuffer(levels_.front().fbo);
        glDeleteFramebuffers(1, &fbo);
        framebuffers_.erase(it);
    }
    gpuAhead_.erase(&t);
    GLuint id = t.gpuHandle;
    if (cache_.texture == id) cache_.texture.reset();
    glDeleteTextures(1, &id);
    t.gpuHandle = 0;
}

// Draws through every mix of framebuffer, scissor, blend, program, texture size and filter: 2 x 2
// x 5 x (1 + 2 x 2) = 100 small draws.
void GLES2Renderer::warmShaderVariants() {
    auto makeTexture = [](int size) {
        GLuint id = 0;
        glGenTextures(1, &id);
        glBindTexture(GL_TEXTURE_2D, id);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, size, size, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        return id;
    };
    GLuint textures[std::size(kWarmTextureSizes)];
    for (std::size_t i = 0; i < std::size(kWarmTextureSizes); ++i)
        textures[i] = makeTexture(kWarmTextureSizes[i]);
    // Render targets have a format of their own, often not the surface's.
    GLuint target = makeTexture(kWarmTargetSize), targetFbo = 0;
    glGenFramebuffers(1, &targetFbo);
    glBindFramebuffer(GL_FRAMEBUFFER, targetFbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target, 0);

    // A transparent quad over one pixel of the viewport; the next frame clears the surface.
    const GpuVertex quad[4] = {{-1, -1, 0, 1, 0, 0, 0, 0},
                               {1, -1, 1, 1, 0, 0, 0, 0},
                               {-1, 1, 0, 0, 0, 0, 0, 0},
                               {1, 1, 1, 0, 0, 0, 0, 0}};
    // Forces the buffers and vertex arrays to be bound again, whatever the cache believes.
    cache_.buffersBound = false;
    bindBuffers();
    glBufferData(GL_ARRAY_BUFFER, sizeof quad, quad, GL_STREAM_DRAW);
    glVertexAttribPointer(kPosition, 2, GL_FLOAT, GL_FALSE, sizeof(GpuVertex),
                          reinterpret_cast<const void*>(offsetof(GpuVertex, x)));
    glVertexAttribPointer(kTexCoord, 2, GL_FLOAT, GL_FALSE, sizeof(GpuVertex),
                          reinterpret_cast<const void*>(offsetof(GpuVertex, u)));
    glVertexAttribPointer(kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(GpuVertex),
                          reinterpret_cast<const void*>(offsetof(GpuVertex, r)));
    // Scale 1 and offset 0, so the corners at -1 and 1 fill the one-pixel viewport exactly.
    const float identity[4] = {1, 1, 0, 0};
    for (Program& p : programs_) {
        glUseProgram(p.id);
        glUniform4fv(p.projection, 1, identity);
    }
    glScissor(0, 0, 1, 1);

    auto draw = [] { glDrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_SHORT, nullptr); };
    for (GLuint fbo : {GLuint(levels_.front().fbo), targetFbo}) {
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        glViewport(0, 0, 1, 1);
        for (bool scissor : {false, true}) {
            if (scissor) glEnable(GL_SCISSOR_TEST);
            else glDisable(GL_SCISSOR_TEST);
            for (const WarmBlend& b : kWarmBlends) {
                if (b.on) glEnable(GL_BLEND);
                else glDisable(GL_BLEND);
                glBlendFunc(b.func.src, b.func.dst);
                glUseProgram(programs_[kPlainColour].id);
                draw();
                glUseProgram(programs_[kTextured].id);
                for (GLuint texture : textures) {
                    glBindTexture(GL_TEXTURE_2D, texture);
                    for (GLint filter : kWarmFilters) {
                        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
                        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
                        draw();
                    }
                }
            }
        }
    }
    glDisable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_FRAMEBUFFER, levels_.front().fbo);
    glDeleteFramebuffers(1, &targetFbo);
    glDeleteTextures(1, &target);
    glDeleteTextures(GLsizei(std::size(textures)), textures);

    // Everything above went past the state cache: it starts over, the projections too.
    cache_ = StateCache{};
    for (Program& p : programs_) std::memset(p.projectionSet, 0, sizeof p.projectionSet);
}

}  // namespace qm

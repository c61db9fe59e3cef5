#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/render/GraphicsDevice.h"
#include "engine/render/FramePlan.h"
#include "engine/render/Renderer.h"

namespace qm {

// Draws the scene through OpenGL ES 2.0 into the current context. Quads go into one vertex
// stream per flush and are drawn in as few calls as texture, blend and clip changes in
// drawing order allow. Colours and textures are premultiplied. The design space is projected
// onto the whole surface with independent horizontal and vertical factors.
//
// One GL renderer at a time: it installs itself as the graphics device, so the context-restore
// steps and the director's GL defaults reach it, and textures dying anywhere free their GPU
// copies through it.
class GLES2Renderer final : public Renderer, public GraphicsDevice {
    // Only create() makes a renderer.
    struct Key {
        explicit Key() = default;
    };

public:
    explicit GLES2Renderer(Key) {}
    // Needs a current ES2 context; nullptr (logged) when the shaders or buffers cannot be made.
    static std::unique_ptr<GLES2Renderer> create();
    ~GLES2Renderer() override;
    GLES2Renderer(const GLES2Renderer&) = delete;
    GLES2Renderer& operator=(const GLES2Renderer&) = delete;

    // Where frames go: a framebuffer object (0 for a window's own) and its size in pixels.
    void setSurface(unsigned framebuffer, int pixelsWide, int pixelsHigh);
    void setClearColor(Color4F premultiplied) { clearColor_ = premultiplied; }

    void beginFrame() override;
    void endFrame() override;
    void drawQuad(Texture* texture, const QuadVertex (&corners)[4], BlendFunc blend) override;
    void pushClip(const Rect& worldRect) override;
    void popClip() override;
    void pushUnclipped() override;
    bool isDrawingTarget() const override;

    bool beginTarget(Texture& target) override;
    void endTarget() override;
    bool clearTarget(Texture& target, Color4F premultiplied) override;
    bool readTarget(Texture& target) override;
    // Copies every render target the GPU has drawn into back into its texture's pixels, so
    // its picture survives a lost context. Shells call this when the app goes to the
    // background, while the context still exists.
    void preserveRenderTargets();

    void invalidateStateCache() override;
    void reloadDefaultShaders() override;
    void reinitPrimitives() override;
    void setDefaultValues(const Rect& view) override;
    void textureDestroyed(Texture& texture) override;
    void uploadNow(Texture& texture) override;

    // False between invalidateStateCache and the reload of shaders and buffers: nothing draws.
    bool ready() const { return programs_[0].id && programs_[1].id && vbo_ && ibo_; }

    // On by default: quads are cropped to their texture's visible texels, quads that change
    // no pixel (a blank render target, a fully transparent texture or colour, nothing inside
    // the view or the clip, what later opaque quads paint over) are not submitted, and quads
    // partly under a later opaque one are cut to the rest. Off draws every quad whole, to show
    // that both give the same picture.
    void setDrawOnlyWhatShows(bool on) { plan_.setDrawOnlyWhatShows(on); }

    // What the last finished frame cost.
    struct FrameStats {
        unsigned drawCalls = 0;
        unsigned quads = 0;
        // Pixels covered by the submitted quads (after clipping), render targets included,
        // in units of the surface's size.
        double fill = 0;
        // Quads left out under later opaque ones, and quads cut to what stays visible.
        unsigned hiddenQuads = 0;
        unsigned cutQuads = 0;
    };
    const FrameStats& lastFrame() const { return lastFrame_; }
    unsigned drawCallsLastFrame() const { return lastFrame_.drawCalls; }
    uint64_t drawCallsTotal() const { return totalDrawCalls_; }
    uint64_t textureUploads() const { return uploads_; }

private:
    // A framebuffer being drawn into: the surface at the bottom of the stack, render targets
    // above it.
    struct Level {
        unsigned fbo = 0;
        int width = 0, height = 0;
        Texture* target = nullptr;
        std::vector<PixelRect> clips;
    };
    struct Program {
        unsigned id = 0;
        int projection = -1;
        float projectionSet[4] = {0, 0, 0, 0};
    };

    bool ensureUploaded(Texture& texture);
    // How design coordinates map onto the pixels of the framebuffer drawn into now, and its
    // clip box in those pixels.
    PixelMapping pixelMapping() const;
    PixelRect clipBox() const;
    unsigned framebufferFor(Texture& texture);
    void enterLevel();
    void projectionFor(const Level& level, float out[4]) const;
    // Draws what was planned for the current framebuffer: without the hidden quads when
    // drawing only what shows.
    void flush();
    void countFill(const QuadBatch& drawn);
    void drawBatches(const QuadBatch& drawn);
    void useProgram(Program& program);
    void bindFramebuffer(unsigned fbo);
    void bindTexture(unsigned id);
    void bindBuffers();
    void applyBlend(BlendFunc blend, bool enabled);
    void applyScissor(const std::optional<PixelRect>& scissor);
    void releaseGpuObjects();
    void warmShaderVariants();

    FramePlan plan_;
    std::vector<Level> levels_{Level{}};
    Program programs_[2];  // textured, plain colour
    unsigned vbo_ = 0, ibo_ = 0;
    Rect view_{0, 0, 1024, 768};
    Color4F clearColor_{0, 0, 0, 1};
    int maxTextureSize_ = 2048;
    std::unordered_map<Texture*, unsigned> framebuffers_;
    // Targets whose GPU pixels are newer than their texture's CPU copy.
    std::unordered_set<Texture*> gpuAhead_;

    // What the context is known to have bound; an empty field forces the next call through.
    struct StateCache {
        std::optional<unsigned> program, texture, fbo;
        std::optional<BlendFunc> blend;
        std::optional<bool> blendOn;
        std::optional<bool> scissorOn;
        std::optional<PixelRect> scissorBox, viewport;
        bool buffersBound = false;
    } cache_;

    FrameStats frame_, lastFrame_;
    double framePixels_ = 0;
    uint64_t totalDrawCalls_ = 0;
    uint64_t uploads_ = 0;
    bool toldTooLarge_ = false;
};

}  // namespace qm

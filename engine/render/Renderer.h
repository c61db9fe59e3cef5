#pragma once
#include "engine/base/Geometry.h"

namespace qm {

class Texture;

// GL blend factors, by their GL enum values, so that game code can say (GL_ZERO,
// GL_ONE_MINUS_SRC_ALPHA) for the eraser without including GL headers.
namespace blend {
constexpr unsigned Zero = 0;
constexpr unsigned One = 1;
constexpr unsigned SrcColor = 0x0300;
constexpr unsigned OneMinusSrcColor = 0x0301;
constexpr unsigned SrcAlpha = 0x0302;
constexpr unsigned OneMinusSrcAlpha = 0x0303;
constexpr unsigned DstAlpha = 0x0304;
constexpr unsigned OneMinusDstAlpha = 0x0305;
constexpr unsigned DstColor = 0x0306;
constexpr unsigned OneMinusDstColor = 0x0307;
}  // namespace blend

struct BlendFunc {
    unsigned src = blend::One;
    unsigned dst = blend::OneMinusSrcAlpha;
    constexpr bool operator==(const BlendFunc&) const = default;
    // Textures keep premultiplied alpha.
    static constexpr BlendFunc premultiplied() { return {blend::One, blend::OneMinusSrcAlpha}; }
    static constexpr BlendFunc additive() { return {blend::SrcAlpha, blend::One}; }
};

struct QuadVertex {
    Vec2 pos;            // world (design) space
    float u = 0, v = 0;  // texture coordinates, v = 0 at the image's top row
    Color4B color;       // premultiplied by opacity
};

// What nodes draw into. The GLES2 renderer batches these; the null renderer drops them.
class Renderer {
public:
    virtual ~Renderer() = default;
    // Around each drawn frame: clear, then submit what was batched.
    virtual void beginFrame() {}
    virtual void endFrame() {}
    // Corners in the order bottom-left, bottom-right, top-left, top-right. Null texture: plain colour.
    virtual void drawQuad(Texture* texture, const QuadVertex (&corners)[4], BlendFunc blend) = 0;
    // Children of a clipping node are cut to this world-space rectangle (nested clips intersect).
    virtual void pushClip(const Rect& worldRect) = 0;
    virtual void popClip() = 0;
    // Lifts every clip until the matching popClip: for what covers the whole view, such as a
    // popup's backdrop, drawn over the margins around the design area too.
    virtual void pushUnclipped() {}
    // True between beginTarget and endTarget.
    virtual bool isDrawingTarget() const { return false; }

    // Off-screen drawing into a texture (render targets). Between beginTarget and endTarget
    // one design point is one pixel of the target, origin at its bottom left. Targets nest.
    // A renderer without a GPU returns false, and the target keeps its CPU pixels.
    virtual bool beginTarget(Texture& target) { return false; }
    virtual void endTarget() {}
    virtual bool clearTarget(Texture& target, Color4F premultiplied) { return false; }
    // Copies what the GPU drew into the target back into the texture's pixels.
    virtual bool readTarget(Texture& target) { return false; }
    // True for a renderer that throws every quad away: nodes whose drawing is pure geometry
    // (particles) may then skip computing it.
    virtual bool discardsQuads() const { return false; }
};

// Counts the quads it is given (particle systems give it none, see discardsQuads).
class NullRenderer final : public Renderer {
public:
    void drawQuad(Texture*, const QuadVertex (&)[4], BlendFunc) override { ++quads_; }
    bool discardsQuads() const override { return true; }
    void pushClip(const Rect&) override {}
    void popClip() override {}
    unsigned quads() const { return quads_; }

private:
    unsigned quads_ = 0;
};

}  // namespace qm

#pragma once
#include <string>
#include <vector>

#include "engine/render/Renderer.h"
#include "tests/engine/EngineFixture.h"

namespace qm::test {

// Keeps every quad drawn, in order.
class RecordingRenderer : public Renderer {
public:
    struct Quad {
        Texture* texture;
        QuadVertex v[4];  // bottom-left, bottom-right, top-left, top-right
        BlendFunc blend;
        Vec2 centre() const {
            return {(v[0].pos.x + v[3].pos.x) / 2, (v[0].pos.y + v[3].pos.y) / 2};
        }
    };
    void drawQuad(Texture* t, const QuadVertex (&c)[4], BlendFunc b) override {
        quads.push_back({t, {c[0], c[1], c[2], c[3]}, b});
    }
    void pushClip(const Rect&) override {}
    void popClip() override {}
    std::vector<Quad> quads;
};

// Two faces of the asset pack, copied into the fixture's folder under their own names.
inline constexpr const char* kRegularFace = "QuillmereSans-Regular.ttf";
inline constexpr const char* kBoldFace = "QuillmereSans-Bold.ttf";

// The engine fixture plus a folder of media assets in front of the search path: the two pack
// faces, a "fonts.map" naming them, and whatever a test writes with writeAsset.
class MediaTest : public EngineTest {
protected:
    void SetUp() override;
    void TearDown() override;

    static std::string mediaDir();
    static void writeAsset(const std::string& name, const std::string& content);
    static void removeAsset(const std::string& name);
    // Draws the running scene.
    RecordingRenderer drawScene();

    std::vector<std::string> events_;
};

}  // namespace qm::test

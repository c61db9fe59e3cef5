#pragma once
#include <string>

#include "engine/base/Ref.h"
#include "engine/render/Image.h"
#include "engine/scene/Node.h"

namespace qm {

class Renderer;
class Sprite;
class Texture;

// An off-screen picture that nodes are drawn into and that shows itself as a sprite. Nodes
// drawn into it keep their own placement (their transform relative to their parent), with one
// design point per pixel of the target and the origin at its bottom left; so a full-screen
// target shows its parent's space one to one.
//
// The pixels live on the GPU while the director's renderer has one. Without one (the logic
// tests, `--no-render`) the target still works as a node: drawing into it does nothing
// (logged once), clears fill its CPU pixels, and saving writes what they hold.
class RenderTexture : public Node {
public:
    static RenderTexture* create(int width, int height);
    bool init(int width, int height);
    ~RenderTexture() override;
    const char* className() const override { return "RenderTexture"; }

    void begin();
    // Colour components straight (not premultiplied), 0..1.
    void beginWithClear(float r, float g, float b, float a);
    void end();
    bool isDrawing() const { return drawing_ != nullptr; }
    // Draws `node` and its children into the target; outside begin/end it begins and ends
    // around the one node.
    void visitInto(Node* node);
    void clear(float r, float g, float b, float a);

    Sprite* getSprite() const { return sprite_.get(); }
    Texture* getTexture() const;
    int pixelsWide() const { return width_; }
    int pixelsHigh() const { return height_; }

    // What the target shows: rows top to bottom, straight alpha.
    Image newImage();
    // Writes a PNG with alpha into the writable directory and reports `save "file"`; false
    // (logged, nothing reported) when the file cannot be written.
    bool saveToFile(const std::string& fileName);

    void draw(Renderer& renderer, const Affine& world, uint8_t opacity) override;

private:
    bool renderingOnGpu();
    void fillCpuPixels(Color4F premultiplied);

    RefPtr<Sprite> sprite_;
    int width_ = 0, height_ = 0;
    Renderer* drawing_ = nullptr;
    bool onGpu_ = false;
    bool toldNoGpu_ = false;
};

}  // namespace qm

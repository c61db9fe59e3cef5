#pragma once
#include <string>
#include <string_view>

#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Node.h"

namespace qm {

// A textured rectangle. Its content size follows its image (or texture rectangle); giving it
// another image keeps its position, anchor and scale. A sprite made from a missing image is
// empty (size 0) and draws nothing; the miss is logged by the texture cache.
class Sprite : public Node {
public:
    static Sprite* create();
    static Sprite* create(std::string_view file);
    // rect in image pixels, origin at the image's top-left corner.
    static Sprite* create(std::string_view file, const Rect& rect);
    static Sprite* createWithTexture(Texture* texture);
    static Sprite* createWithTexture(Texture* texture, const Rect& rect);
    bool init() override;
    bool initWithTexture(Texture* texture, const Rect& rect, bool wholeImage);
    const char* className() const override { return "Sprite"; }

    void setTexture(std::string_view file);
    void setTexture(Texture* texture);
    Texture* getTexture() const { return texture_.get(); }
    // Shows another part of the texture; the content size becomes the rectangle's size.
    void setTextureRect(const Rect& rect);
    Rect getTextureRect() const { return rect_; }
    // The asset name the sprite shows (empty for a missing image).
    const std::string& getFileName() const { return file_; }

    void setBlendFunc(BlendFunc b) { blend_ = b; }
    BlendFunc getBlendFunc() const { return blend_; }
    void setFlipX(bool f) { flipX_ = f; }
    void setFlipY(bool f) { flipY_ = f; }
    bool isFlipX() const { return flipX_; }
    bool isFlipY() const { return flipY_; }

    void draw(Renderer& renderer, const Affine& world, uint8_t opacity) override;

protected:
    RefPtr<Texture> texture_;
    Rect rect_;
    std::string file_;
    BlendFunc blend_ = BlendFunc::premultiplied();
    bool flipX_ = false, flipY_ = false;
};

}  // namespace qm

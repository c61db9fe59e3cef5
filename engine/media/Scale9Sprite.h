#pragma once
#include <string>
#include <string_view>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Node.h"

namespace qm {

// An image cut into nine parts by its centre rectangle: the corners keep their size, the edges
// stretch along one axis and the centre along both, so the picture can take any size (its
// content size). When the size is smaller than the corners, the corners shrink in proportion.
class Scale9Sprite : public Node {
public:
    // centre: the stretched part, in image pixels, origin at the image's top-left corner.
    static Scale9Sprite* create(std::string_view file, const Rect& centre);
    // The centre is the middle third of the image.
    static Scale9Sprite* create(std::string_view file);
    using Node::init;
    bool init(std::string_view file, const Rect* centre);
    const char* className() const override { return "Scale9Sprite"; }

    void setPreferredSize(Size s) { setContentSize(s); }
    Size getPreferredSize() const { return getContentSize(); }
    // Kept inside the image.
    void setCapInsets(const Rect& centre);
    Rect getCapInsets() const { return centre_; }
    Size getOriginalSize() const;
    const std::string& getFileName() const { return file_; }
    Texture* getTexture() const { return texture_.get(); }
    void setBlendFunc(BlendFunc b) { blend_ = b; }
    BlendFunc getBlendFunc() const { return blend_; }

    void draw(Renderer& renderer, const Affine& world, uint8_t opacity) override;

private:
    RefPtr<Texture> texture_;
    std::string file_;
    Rect centre_;
    BlendFunc blend_ = BlendFunc::premultiplied();
};

}  // namespace qm

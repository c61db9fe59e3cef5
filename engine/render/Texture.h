#pragma once
#include <functional>
#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/render/Image.h"
#include "engine/render/QuadGeometry.h"

namespace qm {

// A picture the renderer can draw. It keeps its pixels (premultiplied alpha) so that the
// renderer can upload it again after the graphics context was lost.
class Texture : public Ref {
public:
    static Texture* createWithImage(const Image& image, std::string name);

    const std::string& name() const { return name_; }
    int pixelsWide() const { return image_.width; }
    int pixelsHigh() const { return image_.height; }
    Size contentSize() const { return {float(image_.width), float(image_.height)}; }
    // Premultiplied RGBA, rows top to bottom.
    const Image& pixels() const { return image_; }
    // Replaces the pixels (render targets read back into their texture); bumps the version.
    void setPixels(Image premultiplied);

    // Renderer-owned GPU handle and the pixel version it was uploaded from.
    unsigned gpuHandle = 0;
    unsigned gpuVersion = 0;
    // Every uploaded pixel has full alpha (the renderer may then skip blending).
    bool gpuOpaque = false;
    // The GPU copy samples nearest texels rather than interpolating.
    bool gpuNearest = false;
    // Where the GPU copy has texels that are not fully transparent; the renderer crops quads
    // to it. Empty for a blank picture, the whole texture when unknown (a drawn render target).
    TexelBox gpuVisible;
    unsigned version() const { return version_; }

    // Every texture alive, cached or held only by sprites and render targets, so that a
    // renderer can forget and re-upload them all after the graphics context was lost.
    static void forEachLive(const std::function<void(Texture&)>& f);
    static std::size_t liveCount();

private:
    template <class T, class... Args>
    friend T* createAutoreleased(Args&&... args);
    Texture();
    ~Texture() override;
    Image image_;
    std::string name_;
    unsigned version_ = 1;
};

}  // namespace qm

#pragma once
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/render/Image.h"
#include "engine/render/PictureParts.h"
#include "engine/render/QuadGeometry.h"

namespace qm {

// A picture the renderer can draw. It keeps its pixels (premultiplied alpha) so that the
// renderer can upload it again after the graphics context was lost.
class Texture : public Ref {
public:
    static Texture* createWithImage(const Image& image, std::string name);
    // Takes the pixels over instead of copying them (a picture just decoded).
    static Texture* createWithImage(Image&& image, std::string name);
    // Pixels already premultiplied (an atlas page premultiplied band by band as it was read).
    static Texture* createPremultiplied(Image&& premultiplied, std::string name);
    // A picture that lies on an atlas page: `trim` is the box of its texels that the page
    // holds, in the picture's own texels, `inPage` where they lie on the page. Its size is the
    // picture's; the renderer draws it from the page.
    static Texture* createRegion(Texture& page, std::string name, Size logical, TexelBox trim,
                                 TexelBox inPage, bool opaque);

    const std::string& name() const { return name_; }
    int pixelsWide() const { return width_; }
    int pixelsHigh() const { return height_; }
    Size contentSize() const { return {float(width_), float(height_)}; }
    // Premultiplied RGBA, rows top to bottom. A picture whose CPU copy was dropped is read
    // from its file again (empty, logged, if that fails).
    const Image& pixels() const;
    // Replaces the pixels (render targets read back into their texture); bumps the version.
    // The texture is no longer the file's picture, so its pixels are kept from now on.
    void setPixels(Image premultiplied);

    // Copies premultiplied pixels into the CPU copy at (x, y) from the top left; bumps the
    // version, so the GPU copy is replaced.
    void writePixels(int x, int y, const Image& premultiplied);

    // A picture read from the pack by its name, unchanged since: `readAgain` gives its
    // premultiplied pixels again (nullopt, logged by it, when the pack cannot).
    using Reader = std::function<std::optional<Image>()>;
    void setFromFile(Reader readAgain) { readAgain_ = std::move(readAgain); }
    bool fromFile() const { return bool(readAgain_); }
    // Frees the CPU copy of a picture read from a file once the GPU has its own (a lost
    // context uploads it from the file again). Other textures keep their pixels.
    void dropPixelsIfReloadable();
    // The page a region is drawn from; nullptr for a texture of its own.
    Texture* atlasPage() const { return page_.get(); }
    // The region's texels on its page, and where they begin in the picture.
    const TexelBox& regionInPage() const { return inPage_; }
    const TexelBox& regionTrim() const { return trim_; }
    // What the CPU copy takes now.
    std::size_t cpuBytes() const { return image_.rgba.size(); }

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
    // The largest rectangle of the GPU copy whose texels are all fully opaque: a quad drawn
    // over it hides what lies below. Empty when unknown.
    TexelBox gpuOpaqueBox;
    // A render target's other opaque boxes, smaller ones: after a stroke across it, the
    // opaque parts on either side.
    std::vector<TexelBox> gpuMoreOpaqueBoxes;
    // gpuOpaqueBox, then the others.
    std::vector<TexelBox> gpuOpaqueBoxes() const;
    // A large picture with empty or opaque stretches, cut into parts (see PictureParts.h);
    // empty when the picture is drawn whole.
    std::vector<PicturePart> gpuParts;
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
    mutable Image image_;
    int width_ = 0, height_ = 0;
    std::string name_;
    Reader readAgain_;
    unsigned version_ = 1;
    RefPtr<Texture> page_;
    TexelBox trim_, inPage_;
};

}  // namespace qm

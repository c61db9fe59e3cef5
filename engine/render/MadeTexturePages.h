#pragma once
#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/render/Image.h"
#include "engine/render/Texture.h"

namespace qm {

// Small pictures made at run time (the labels' text) share pages, so that they are drawn in
// one call like the pack's atlas pages rather than one call each. A page is filled shelf by
// shelf and never compacted: when it is full a fresh page takes the next pictures, and the
// full one goes with its last picture. Identical pictures on the current page share texels
// (a word on several labels in several tints).
class MadeTexturePages {
public:
    static MadeTexturePages& instance();

    // Most screens' text takes a fraction of this; the language popup's 110 labels fit.
    static constexpr int kPageWide = 1024, kPageHigh = 512;
    // A larger picture gets a texture of its own: it would fill a page alone.
    static constexpr int kMaxWide = 512, kMaxHigh = 256;

    // A texture showing `image` (straight alpha, as Texture::createWithImage takes it).
    Texture* make(const Image& image, std::string name);
    // Starts the next picture on a fresh page; the current one goes with its last picture.
    void startNewPage();

private:
    struct Shelf {
        int y = 0, height = 0, x = 0;
    };
    bool place(int w, int h, int& x, int& y);

    RefPtr<Texture> page_;
    std::vector<Shelf> shelves_;
    int nextShelfY_ = 0;
    // Pixel hash -> where those pixels already lie on the current page.
    std::unordered_multimap<std::size_t, TexelBox> placed_;
};

}  // namespace qm

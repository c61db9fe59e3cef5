#include "engine/media/Label.h"

#include "engine/base/Log.h"
#include "engine/base/Trace.h"
#include "engine/render/MadeTexturePages.h"

#include <algorithm>
#include <cmath>

namespace qm {
namespace {

// Scans alpha for the smallest box around pixels that are not fully transparent. Ink in rows 2 to
// 6 of an image 10 high gives y = 10 - 1 - 6 = 3 and height 5.
Rect inkOf(const Image& image) {
    int x0 = image.width, y0 = image.height, x1 = -1, y1 = -1;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            if (image.rgba[(std::size_t(y) * image.width + x) * 4 + 3] == 0) continue;
            x0 = std::min(x0, x);
            x1 = std::max(x1, x);
            y0 = std::min(y0, y);
            y1 = std::max(y1, y);
        }
    }
    // x1 is still -1 when no pixel has any alpha.
    if (x1 < 0) return Rect();
    // image rows run top down, node space bottom up
    return Rect(float(x0), float(image.height - 1 - y1), float(x1 - x0 + 1), float(y1 - y0 + 1));
}

// Linear filtering's sample of an image's alpha at (x, y) in texel units, texel centres at
// whole numbers plus a half; nothing outside the image.
float alphaAt(const Image& image, float x, float y) {
    const float fx = x - 0.5f, fy = y - 0.5f;
    // floor, not a plain cast, so that positions just left of or above the image round down to -1
    // and fade out at the edge. At x = 1.25, fx is 0.75: a quarter of texel 0 and three quarters
    // of texel 1.
    const int x0 = int(std::floor(fx)), y0 = int(std::floor(fy));
    const float tx = fx - float(x0), ty = fy - float(y0);
    auto texel = [&](int px, int py) -> float {
        if (px < 0 || py < 0 || px >= image.width || py >= image.height) return 0.0f;
        return float(image.rgba[(std::size_t(py) * std::size_t(image.width) + std::size_t(px)) * 4 + 3]);
    };
    const float top = texel(x0, y0) * (1 - tx) + texel(x0 + 1, y0) * tx;
    const float bottom = texel(x0, y0 + 1) * (1 - tx) + texel(x0 + 1, y0 + 1) * tx;
    return (top * (1 - ty) + bottom * ty) / 255.0f;
}

// White glyphs spread by `thickness` in the eight directions, `margin` texels wider on each
// side than `glyphs`: each copy covers what it covers, and copies over each other let through
// what none of them covers.
Image outlineOf(const Image& glyphs, float thickness, int margin) {
    Image out;
    out.width = glyphs.width + 2 * margin;
    out.height = glyphs.height + 2 * margin;
    // Everything starts as opaque white; the loop then replaces the alpha of each texel.
    out.rgba.assign(std::size_t(out.width) * std::size_t(out.height) * 4, 255);
    float dx[8], dy[8];
    for (int i = 0; i < 8; ++i) {
        const float a = float(M_PI) * float(i) / 4.0f;
        dx[i] = thickness * std::cos(a);
        // image rows run top down, node space bottom up
        dy[i] = -thickness * std::sin(a);
    }
    for (int y = 0; y < out.height; ++y) {
        for (int x = 0; x < out.width; ++x) {
            // `through` is the share that no copy covers so far. Two copies of half coverage leave
            // 0.25, so alpha becomes 0.75, stored as 191.
            float through = 1.0f;
            // The texel's centre in the coordinates of `glyphs`. A copy moved by (dx, dy) shows
            // here what the original has at (cx - dx, cy - dy).
            const float cx = float(x - margin) + 0.5f, cy = float(y - margin) + 0.5f;
            for (int i = 0; i < 8; ++i) through *= 1.0f - alphaAt(glyphs, cx - dx[i], cy - dy[i]);
            out.rgba[(std::size_t(y) * std::size_t(out.width) + std::size_t(x)) * 4 + 3] =
                uint8_t(std::lround((1.0f - through) * 255.0f));
        }
    }
    return out;
}

// The longest start of a text within `bytes` that ends between two characters, never inside
// one's UTF-8 bytes.
std::string_view startOf(std::string_view text, std::size_t bytes) {
    if (text.size() <= bytes) return text;
    while (bytes > 0 && (static_cast<unsigned char>(text[bytes]) & 0xC0) == 0x80) --bytes;
    return text.substr(0, bytes);
}

// The part of a text a label keeps; a cut is logged once, when the text is given.
std::string_view kept(std::string_view text) {
    const std::string_view start = startOf(text, Label::kMaxTextBytes);
    if (start.size() < text.size())
        log::warn("label", log::format("a text of %zu bytes is cut to its first %zu: %s...",
                                       text.size(), start.size(),
                                       trace::quote(startOf(text, 40)).c_str()));
    return start;
}

}  // namespace

Label* Label::create(std::string_view text, std::string_view fontName, float fontSize) {
    return createAutoreleased<Label>(text, fontName, fontSize);
}

bool Label::init(std::string_view text, std::string_view fontName, float fontSize) {
    text_ = std::string(kept(text));
    fontName_ = std::string(fontName);
    fontChain_ = FontLibrary::instance().resolveChain(fontName);
    fontSize_ = fontSize;
    render();
    return true;
}

void Label::setString(std::string_view text) {
    // A text cut before is not cut (nor logged) again.
    if (startOf(text, kMaxTextBytes) == text_) return;
    text_ = std::string(kept(text));
    render();
}

void Label::setFontName(std::string_view fontName) {
    if (fontName == fontName_) return;
    fontName_ = std::string(fontName);
    fontChain_ = FontLibrary::instance().resolveChain(fontName);
    render();
}

void Label::setFontSize(float size) {
    if (size == fontSize_) return;
    fontSize_ = size;
    render();
}

void Label::setHorizontalAlignment(TextAlignment align) {
    if (align == align_) return;
    align_ = align;
    render();
}

void Label::setMaxLineWidth(float width) {
    if (width == maxLineWidth_) return;
    maxLineWidth_ = width;
    render();
}

void Label::setOutline(Color3B colour, float thickness) {
    if (colour == outlineColor_ && thickness == outlineThickness_) return;
    outlineColor_ = colour;
    outlineThickness_ = thickness;
    render();
}

void Label::wrapText(Size size) {
    float w = texture_ ? float(texture_->pixelsWide()) : 0.0f;
    // An empty label has nothing to fit.
    if (w <= 0) return;
    // Font size 25, a texture 400 wide and a limit of 300 give 18.75, cut to 18. Rounding down
    // errs towards a narrower text.
    float n = std::trunc(fontSize_ * size.width / w);
    if (n < fontSize_) setFontSize(n);
}

void Label::render() {
    Image image = FontLibrary::instance().render(fontChain_, fontSize_, text_, align_,
                                                 maxLineWidth_);
    // The old rim is dropped first, so neither an empty text nor a thickness of 0 can leave it
    // behind.
    outline_ = nullptr;
    outlineMargin_ = 0;
    if (image.empty()) {
        texture_ = nullptr;
        inkBox_ = Rect();
        setContentSize({0, 0});
        return;
    }
    inkBox_ = inkOf(image);
    if (outlineThickness_ > 0) {
        // Room for the shift rounded up, plus one texel for the spread of linear sampling:
        // thickness 1.5 gives a margin of 3.
        outlineMargin_ = int(std::ceil(outlineThickness_)) + 1;
        outline_ = MadeTexturePages::instance().make(
            outlineOf(image, outlineThickness_, outlineMargin_), std::string());
    }
    texture_ = MadeTexturePages::instance().make(image, std::string());
    setContentSize(texture_->contentSize());
}

void Label::draw(Renderer& renderer, const Affine& world, uint8_t opacity) {
    if (!texture_ || opacity == 0) return;
    // Scales a colour channel by opacity, rounded to nearest by the 127: 200 at opacity 128 gives
    // 100. Colours are handed over premultiplied whatever blend function is set.
    auto premul = [opacity](uint8_t c) { return uint8_t((unsigned(c) * opacity + 127) / 255); };
    auto drawTexture = [&](Texture* t, Rect r, Color3B colour) {
        const Color4B c{premul(colour.r), premul(colour.g), premul(colour.b), opacity};
        // Corners go bottom left, bottom right, top left, top right. The lower edge takes v = 1
        // because the image's last row is the bottom of the text.
        QuadVertex q[4] = {{world.apply({r.minX(), r.minY()}), 0, 1, c},
                           {world.apply({r.maxX(), r.minY()}), 1, 1, c},
                           {world.apply({r.minX(), r.maxY()}), 0, 0, c},
                           {world.apply({r.maxX(), r.maxY()}), 1, 0, c}};
        renderer.drawQuad(t, q, blend_);
    };
    const Size s = getContentSize();
    // Drawn before the letters so that they cover it. The rectangle grows by the same margin
    // outlineOf() added, which keeps the rim lined up with the letters.
    if (outline_) {
        const float m = float(outlineMargin_);
        drawTexture(outline_.get(), Rect(-m, -m, s.width + 2 * m, s.height + 2 * m), outlineColor_);
    }
    drawTexture(texture_.get(), Rect(0, 0, s.width, s.height), color_);
}

}  // namespace qm

#include "engine/media/Label.h"

#include "engine/render/MadeTexturePages.h"

#include <algorithm>
#include <cmath>

namespace qm {
namespace {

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
    if (x1 < 0) return Rect();
    // image rows run top down, node space bottom up
    return Rect(float(x0), float(image.height - 1 - y1), float(x1 - x0 + 1), float(y1 - y0 + 1));
}

}  // namespace

Label* Label::create(std::string_view text, std::string_view fontName, float fontSize) {
    return createAutoreleased<Label>(text, fontName, fontSize);
}

bool Label::init(std::string_view text, std::string_view fontName, float fontSize) {
    text_ = std::string(text);
    fontName_ = std::string(fontName);
    fontChain_ = FontLibrary::instance().resolveChain(fontName);
    fontSize_ = fontSize;
    render();
    return true;
}

void Label::setString(std::string_view text) {
    if (text == text_) return;
    text_ = std::string(text);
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

void Label::wrapText(Size size) {
    float w = texture_ ? float(texture_->pixelsWide()) : 0.0f;
    // An empty label has nothing to fit.
    if (w <= 0) return;
    float n = std::trunc(fontSize_ * size.width / w);
    if (n < fontSize_) setFontSize(n);
}

void Label::render() {
    Image image = FontLibrary::instance().render(fontChain_, fontSize_, text_, align_,
                                                 maxLineWidth_);
    if (image.empty()) {
        texture_ = nullptr;
        inkBox_ = Rect();
        setContentSize({0, 0});
        return;
    }
    inkBox_ = inkOf(image);
    texture_ = MadeTexturePages::instance().make(image, std::string());
    setContentSize(texture_->contentSize());
}

void Label::draw(Renderer& renderer, const Affine& world, uint8_t opacity) {
    if (!texture_ || opacity == 0) return;
    Size s = getContentSize();
    auto premul = [opacity](uint8_t c) { return uint8_t((unsigned(c) * opacity + 127) / 255); };
    Color4B c{premul(color_.r), premul(color_.g), premul(color_.b), opacity};
    QuadVertex q[4] = {{world.apply({0, 0}), 0, 1, c},
                       {world.apply({s.width, 0}), 1, 1, c},
                       {world.apply({0, s.height}), 0, 0, c},
                       {world.apply({s.width, s.height}), 1, 0, c}};
    renderer.drawQuad(texture_.get(), q, blend_);
}

}  // namespace qm

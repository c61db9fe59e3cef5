#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/media/Font.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Node.h"

namespace qm {

// A line or block of text drawn with a FreeType font and its fallback faces, shaped and ordered
// for its scripts and directions. The text is rendered into a texture of white glyphs tinted
// by the node's colour; the content size is that texture's size, so it changes at once when
// the text, font or size changes. A font that cannot be found or opened leaves the label empty
// (size 0); it keeps taking new texts and sizes.
class Label : public Node {
public:
    // fontName: a name of "fonts.map" ("Arial Bold") or a font file ("Face.ttf").
    static Label* create(std::string_view text, std::string_view fontName, float fontSize);
    // No translation comes near it (the pack's longest text is 30 characters, 86 bytes); a
    // longer text, from a damaged list, is cut there at a character's start and logged, so that
    // it never becomes a picture of gigabytes.
    static constexpr std::size_t kMaxTextBytes = 4096;
    using Node::init;
    bool init(std::string_view text, std::string_view fontName, float fontSize);
    const char* className() const override { return "Label"; }

    // Keeps at most kMaxTextBytes of the text.
    void setString(std::string_view text);
    const std::string& getString() const { return text_; }
    void setFontName(std::string_view fontName);
    const std::string& getFontName() const { return fontName_; }
    void setFontSize(float size);
    float getFontSize() const { return fontSize_; }
    void setHorizontalAlignment(TextAlignment align);
    TextAlignment getHorizontalAlignment() const { return align_; }

    // Breaks lines at spaces so that none is wider than `width` pixels (a word wider than that
    // keeps a line of its own); 0, the default, breaks only at '\n'.
    void setMaxLineWidth(float width);

    // Shrinks the font so the text is no wider than size.width (the height is not looked at):
    // n = f * size.width / w truncated, f the font size and w the text texture's width; the
    // font size becomes n only when n < f, so a label is never enlarged.
    void wrapText(Size size);

    // The rectangle of the drawn glyph pixels in the label's own space (origin bottom left);
    // empty for an empty label. The content size also holds the font's line gaps, so fitting
    // and spacing words by what a reader sees needs this box.
    Rect getInkBox() const { return inkBox_; }

    // A rim of `colour` round the letters, drawn under them: what eight copies of the text
    // moved `thickness` pixels in the eight directions and drawn over each other would show,
    // made once into a texture of its own so that it costs one quad, not eight. The content
    // size stays the letters'; the rim reaches past it. A thickness of 0 takes the rim away.
    void setOutline(Color3B colour, float thickness);
    Color3B getOutlineColor() const { return outlineColor_; }
    float getOutlineThickness() const { return outlineThickness_; }

    Texture* getTexture() const { return texture_.get(); }
    void setBlendFunc(BlendFunc b) { blend_ = b; }
    BlendFunc getBlendFunc() const { return blend_; }

    void draw(Renderer& renderer, const Affine& world, uint8_t opacity) override;

private:
    void render();

    std::string text_;
    std::string fontName_;
    std::vector<std::string> fontChain_;
    float fontSize_ = 0;
    float maxLineWidth_ = 0;
    TextAlignment align_ = TextAlignment::Left;
    RefPtr<Texture> texture_;
    Rect inkBox_;
    Color3B outlineColor_{0, 0, 0};
    float outlineThickness_ = 0;
    RefPtr<Texture> outline_;
    // How far the rim's texture reaches past the letters' on each side, in pixels.
    int outlineMargin_ = 0;
    BlendFunc blend_ = BlendFunc::premultiplied();
};

}  // namespace qm

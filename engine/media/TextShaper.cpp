/*
 * Turns UTF-32 text into lines of positioned glyphs with FriBidi and HarfBuzz. shapeText cuts the
 * text at newlines, finds one direction per paragraph, and hands either the whole paragraph or a
 * growing range of words to Shaper::line. That method works out a face, a script and an embedding
 * level for each code point, cuts a run wherever one of the three changes, shapes the runs and
 * then reorders them. All runs of a call share one HarfBuzz buffer, and the scale is set on the
 * caller's own fonts, which keep it afterwards.
 */
#include "engine/media/TextShaper.h"

#include <fribidi.h>
#include <hb.h>

#include <algorithm>
#include <cmath>

namespace qm {

namespace {

// Characters that belong to the letter before them: a face change in front of one would cut
// a cluster in two.
bool attachesToPrevious(hb_unicode_funcs_t* ufuncs, char32_t cp) {
    switch (hb_unicode_general_category(ufuncs, cp)) {
        case HB_UNICODE_GENERAL_CATEGORY_NON_SPACING_MARK:
        case HB_UNICODE_GENERAL_CATEGORY_SPACING_MARK:
        case HB_UNICODE_GENERAL_CATEGORY_ENCLOSING_MARK:
            return true;
        default:
            // The zero width non-joiner and joiner are format characters, not marks, so the cases
            // above miss them; the range holds the variation selectors.
            return cp == 0x200C || cp == 0x200D || (cp >= 0xFE00 && cp <= 0xFE0F);
    }
}

bool isCommon(hb_script_t s) {
    return s == HB_SCRIPT_COMMON || s == HB_SCRIPT_INHERITED || s == HB_SCRIPT_UNKNOWN;
}

bool hasGlyph(hb_font_t* font, char32_t cp) {
    hb_codepoint_t g = 0;
    // A null entry in the chain counts as a face without glyphs, so faces() passes over it.
    return font && hb_font_get_nominal_glyph(font, cp, &g);
}

// Holds the chain by reference, so it must not outlive the caller's vector; the buffer is created
// once and freed with the object.
struct Shaper {
    const std::vector<hb_font_t*>& chain;
    hb_unicode_funcs_t* ufuncs = hb_unicode_funcs_get_default();
    hb_buffer_t* buffer = hb_buffer_create();

    ~Shaper() { hb_buffer_destroy(buffer); }

    // The face of each code point: the first of the chain with a glyph for it; marks, joiners
    // and punctuation stay with the face of the character before them when it has them too.
    std::vector<int> faces(std::u32string_view text) const {
        // A code point that no face covers keeps face 0, which shapeText has checked to be
        // non-null.
        std::vector<int> face(text.size(), 0);
        for (std::size_t i = 0; i < text.size(); ++i) {
            char32_t cp = text[i];
            bool attach = attachesToPrevious(ufuncs, cp);
            // An attaching character takes the previous face even if that face has no glyph for
            // it; a common one does so only if the glyph exists. The first character has nothing
            // before it and goes through the chain.
            if (i > 0 && (attach || (isCommon(hb_unicode_script(ufuncs, cp)) &&
                                     hasGlyph(chain[std::size_t(face[i - 1])], cp)))) {
                face[i] = face[i - 1];
                continue;
            }
            for (std::size_t f = 0; f < chain.size(); ++f) {
                if (hasGlyph(chain[f], cp)) {
                    face[i] = int(f);
                    break;
                }
            }
        }
        return face;
    }

    // Scripts with the common ones (spaces, digits, punctuation, marks) taking the script of
    // the text around them.
    std::vector<hb_script_t> scripts(std::u32string_view text) const {
        std::vector<hb_script_t> script(text.size(), HB_SCRIPT_COMMON);
        hb_script_t current = HB_SCRIPT_COMMON;
        for (std::size_t i = 0; i < text.size(); ++i) {
            hb_script_t s = hb_unicode_script(ufuncs, text[i]);
            if (!isCommon(s)) current = s;
            script[i] = isCommon(s) ? current : s;
        }
        // The forward pass leaves only leading common characters unresolved, and this backward
        // pass gives them the script that follows. In "12 ab" the first three entries are still
        // common after the first pass and become Latin here. Text with no other script stays
        // common throughout.
        hb_script_t next = HB_SCRIPT_COMMON;
        for (std::size_t i = text.size(); i-- > 0;) {
            if (!isCommon(script[i])) next = script[i];
            else script[i] = next;
        }
        return script;
    }

    static FriBidiParType direction(std::u32string_view paragraph) {
        std::vector<FriBidiCharType> types(paragraph.size());
        fribidi_get_bidi_types(reinterpret_cast<const FriBidiChar*>(paragraph.data()),
                               FriBidiStrIndex(paragraph.size()), types.data());
        FriBidiParType dir = fribidi_get_par_direction(types.data(), FriBidiStrIndex(types.size()));
        // A paragraph without strong characters, such as "123", comes back as neutral and is
        // treated as left to right.
        return dir == FRIBIDI_PAR_RTL ? FRIBIDI_PAR_RTL : FRIBIDI_PAR_LTR;
    }

    static std::vector<FriBidiLevel> levels(std::u32string_view text, FriBidiParType dir) {
        auto n = FriBidiStrIndex(text.size());
        const auto* chars = reinterpret_cast<const FriBidiChar*>(text.data());
        std::vector<FriBidiCharType> types(text.size());
        std::vector<FriBidiBracketType> brackets(text.size());
        std::vector<FriBidiLevel> level(text.size(), dir == FRIBIDI_PAR_RTL ? 1 : 0);
        fribidi_get_bidi_types(chars, n, types.data());
        // The bracket lookup reads the bidi types, so they have to be filled in first.
        fribidi_get_bracket_types(chars, n, types.data(), brackets.data());
        // FriBidi writes the resolved direction back through this pointer, hence a local copy.
        FriBidiParType base = dir;
        // Zero means failure; the whole line then gets the plain level of its paragraph, 1 for
        // right to left and 0 otherwise.
        if (fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), n, &base,
                                                level.data()) == 0)
            std::fill(level.begin(), level.end(), dir == FRIBIDI_PAR_RTL ? 1 : 0);
        return level;
    }

    // A stretch of the line, `end` exclusive, whose code points share face, level and script.
    struct Run {
        std::size_t begin, end;
        int face;
        FriBidiLevel level;
        hb_script_t script;
        std::vector<ShapedGlyph> glyphs;
    };

    // One line: runs in logical order, each shaped, then put in visual order.
    ShapedLine line(std::u32string_view text, FriBidiParType dir, int32_t scale) {
        ShapedLine out;
        // Set before the early return, so that an empty line still reports its paragraph's
        // direction.
        out.rightToLeft = dir == FRIBIDI_PAR_RTL;
        if (text.empty()) return out;
        std::vector<int> face = faces(text);
        std::vector<hb_script_t> script = scripts(text);
        std::vector<FriBidiLevel> level = levels(text, dir);

        std::vector<Run> runs;
        for (std::size_t i = 0; i < text.size(); ++i) {
            // A new run starts empty at i and is extended just below, so the runs cover the line
            // without gaps or overlaps.
            if (runs.empty() || runs.back().face != face[i] || runs.back().level != level[i] ||
                runs.back().script != script[i])
                runs.push_back({i, i, face[i], level[i], script[i], {}});
            runs.back().end = i + 1;
        }

        for (Run& run : runs) {
            hb_font_t* font = chain[std::size_t(run.face)];
            // Fonts are shared between calls that may use other sizes, so the scale is set again
            // before each run is shaped.
            hb_font_set_scale(font, scale, scale);
            hb_buffer_clear_contents(buffer);
            // The whole line goes in as context, so that letters join across a run's edges.
            hb_buffer_add_utf32(buffer, reinterpret_cast<const uint32_t*>(text.data()),
                                int(text.size()), unsigned(run.begin),
                                int(run.end - run.begin));
            // Odd levels read right to left. HarfBuzz returns the glyphs of such a run already in
            // left to right order, so later only whole runs are reversed, never the glyphs inside
            // them.
            hb_buffer_set_direction(buffer, run.level % 2 ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
            hb_buffer_set_script(buffer, run.script);
            // Clearing the buffer also dropped its language; this fills it in again and leaves the
            // direction and script set above alone.
            hb_buffer_guess_segment_properties(buffer);
            hb_shape(font, buffer, nullptr, 0);
            unsigned count = 0;
            hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buffer, &count);
            hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buffer, &count);
            // Ligatures and decompositions make the glyph count differ from the run's length.
            // Clusters need no shift by run.begin, because HarfBuzz counts them from the start of
            // the text passed in, which is the whole line.
            for (unsigned g = 0; g < count; ++g) {
                run.glyphs.push_back({run.face, info[g].codepoint, info[g].cluster,
                                      pos[g].x_advance, pos[g].x_offset, pos[g].y_offset});
            }
        }

        // Reverses every stretch of runs at or above each level, from the highest level down to
        // the lowest odd one.
        FriBidiLevel highest = 0, lowestOdd = 127;
        for (const Run& r : runs) {
            highest = std::max(highest, r.level);
            if (r.level % 2) lowestOdd = std::min(lowestOdd, r.level);
        }
        // With no odd level lowestOdd stays 127 and nothing moves. For runs A B C D at levels 0 1
        // 2 1, level 2 reverses C alone, then level 1 reverses B C D, giving A D C B.
        for (int lv = highest; lv >= lowestOdd && lv > 0; --lv) {
            for (std::size_t i = 0; i < runs.size();) {
                if (runs[i].level < lv) {
                    ++i;
                    continue;
                }
                std::size_t j = i;
                while (j < runs.size() && runs[j].level >= lv) ++j;
                std::reverse(runs.begin() + std::ptrdiff_t(i), runs.begin() + std::ptrdiff_t(j));
                i = j;
            }
        }
        for (const Run& r : runs) {
            for (const ShapedGlyph& g : r.glyphs) {
                out.glyphs.push_back(g);
                out.advance += g.xAdvance;
            }
        }
        return out;
    }
};

}  // namespace

ShapedText shapeText(const std::vector<hb_font_t*>& chain, float size, std::u32string_view text,
                     float maxLineWidth) {
    ShapedText out;
    // Beyond these no line is ever drawn; the bound keeps the fixed-point numbers in range.
    constexpr float kLargest = 1e6f;
    // Written as a negated range so that a NaN size is refused too. The result then has no lines
    // at all, whereas empty text gives one empty line.
    if (chain.empty() || !chain.front() || !(size > 0 && size < kLargest)) return out;
    Shaper shaper{chain};
    // 26.6 fixed point has 64 units to the pixel, so a size of 12.5 becomes 800.
    auto scale = int32_t(std::lround(size * 64.0f));
    auto limit = maxLineWidth > 0 ? int32_t(std::lround(std::min(maxLineWidth, kLargest) * 64.0f)) : 0;
    std::size_t start = 0;
    // The comparison includes text.size() so that a final newline yields a last empty line: for
    // "a\n" the second round starts at 2 and finds an empty paragraph.
    while (start <= text.size()) {
        std::size_t end = text.find(U'\n', start);
        if (end == std::u32string_view::npos) end = text.size();
        std::u32string_view paragraph = text.substr(start, end - start);
        // Taken from the whole paragraph, so that every line broken out of it keeps the same
        // direction.
        FriBidiParType dir = Shaper::direction(paragraph);
        if (limit <= 0) {
            out.lines.push_back(shaper.line(paragraph, dir, scale));
        } else {
            // Greedy: each line takes words while the line still fits.
            std::size_t lineStart = 0;
            while (true) {
                std::size_t lineEnd = paragraph.find(U' ', lineStart);
                if (lineEnd == std::u32string_view::npos) lineEnd = paragraph.size();
                // The first word is accepted without a width check, so each line makes progress
                // even when the word is too wide.
                ShapedLine fitted = shaper.line(paragraph.substr(lineStart, lineEnd - lineStart),
                                                dir, scale);
                while (lineEnd < paragraph.size()) {
                    std::size_t next = paragraph.find(U' ', lineEnd + 1);
                    if (next == std::u32string_view::npos) next = paragraph.size();
                    // The candidate is shaped again from the start of the line, since reordering
                    // and joining depend on all of its text. In "aa bb cc" the tries end at 5 and
                    // 8; if the second is too wide, the line is "aa bb" and the next starts at 6.
                    ShapedLine longer = shaper.line(
                        paragraph.substr(lineStart, next - lineStart), dir, scale);
                    if (longer.advance > limit) break;
                    fitted = std::move(longer);
                    lineEnd = next;
                }
                out.lines.push_back(std::move(fitted));
                if (lineEnd >= paragraph.size()) break;
                // Steps over the space at the break, which belongs to neither line; clusters count
                // from 0 again on the new line.
                lineStart = lineEnd + 1;
            }
        }
        start = end + 1;
    }
    return out;
}

}  // namespace qm

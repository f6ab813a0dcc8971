// TextLayout: places the characters of a UTF-8 text in a box: alignment,
// word wrap, explicit line breaks and `<color=#rrggbb>...</color>` markup.
//
//   engine::TextLayout layout = engine::TextLayout::Build(style, "Tap
//   <color=#ffcc00>HINT</color>"); for (const auto& g : layout.glyphs) { /* draw g.codepoint at
//   (g.x, g.baseline) */ }
//
// A value computed from its inputs; measurements come from TextMetrics::Get().
// Main thread only (like the installed metrics).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/ColorUtil.h"

namespace engine {

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Middle, Bottom };

struct TextStyle {
    float fontSize = 32.0f;
    bool bold = false;
    HAlign hAlign = HAlign::Center;
    VAlign vAlign = VAlign::Middle;
    bool wrap = false;
    bool richText = true;  // interpret colour markup
    float boxWidth = 0.0f;
    float boxHeight = 0.0f;
    float lineSpacing = 1.0f;
    Color color = Color::White();
};

struct PlacedGlyph {
    char32_t codepoint = 0;
    float x = 0.0f;         // pen position, box coordinates (origin top-left)
    float baseline = 0.0f;  // baseline y, box coordinates (y grows downwards)
    Color color;            // markup colour, or the style's colour
};

struct TextLayout {
    std::vector<PlacedGlyph> glyphs;
    float width = 0.0f;   // widest line
    float height = 0.0f;  // all lines
    // The size the glyphs are placed at: the style's, or smaller when a text
    // that does not wrap is too wide for its box and shrinks to fit it (a
    // label longer in one language than in another).
    float fontSize = 0.0f;

    static TextLayout Build(const TextStyle& style, std::string_view text);
    // Width of the text on one line, markup removed: what a bubble around it needs.
    static float PreferredWidth(const TextStyle& style, std::string_view text);
};

// One run of characters in a single colour.
struct ColorRun {
    std::u32string text;
    Color color;
};

// Splits markup into coloured runs. Unknown or malformed tags stay as text.
std::vector<ColorRun> ParseColorMarkup(std::string_view text, const Color& base, bool richText);

// Decodes UTF-8; malformed bytes become U+FFFD.
std::u32string DecodeUtf8(std::string_view text);
std::string EncodeUtf8(std::u32string_view text);

}  // namespace engine

// TextMetrics: glyph measurements the text layout needs, in canvas units.
//
//   engine::TextMetrics::Set(&fonts);                 // the front end installs its fonts
//   float w = engine::TextMetrics::Get().Advance(U'A', 40.0f, true);
//
// The front end owns the installed instance and must outlive its use; without
// one, a fixed-width fallback keeps layout (and tests) working headless.
// Main thread only.
#pragma once

namespace engine {

class TextMetrics {
public:
    virtual ~TextMetrics() = default;

    // Horizontal pen advance of one character at a font size (pixels per em).
    virtual float Advance(char32_t codepoint, float size, bool bold) const;
    // Baseline distance from the top of a line, and the distance between lines.
    virtual float Ascent(float size) const;
    virtual float LineHeight(float size) const;

    static const TextMetrics& Get();
    // Installs the measurements used from now on; nullptr restores the fallback.
    static void Set(const TextMetrics* metrics);
};

}  // namespace engine

/*
 * Turns marked-up UTF-8 text into placed glyphs. Flatten parses the markup into colour runs and
 * spreads them into single coloured characters, BreakLines splits these into lines, and Place
 * aligns the lines and sets their baselines. Build repeats Place at smaller sizes when unwrapped
 * text is too wide for its box. Breaking and placing ask the shared TextMetrics for the same
 * advances, so their widths agree.
 */
#include "engine/ui/TextLayout.h"

#include <algorithm>

#include "engine/ui/TextMetrics.h"

namespace engine {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

struct Char {
    char32_t codepoint;
    Color color;
};

using Line = std::vector<Char>;

float LineWidth(const Line& line, const TextStyle& style) {
    const TextMetrics& m = TextMetrics::Get();
    float w = 0.0f;
    for (const Char& c : line)
        w += m.Advance(c.codepoint, style.fontSize, style.bold);
    return w;
}

std::vector<Char> Flatten(const TextStyle& style, std::string_view text) {
    std::vector<Char> chars;
    for (const ColorRun& run : ParseColorMarkup(text, style.color, style.richText)) {
        for (char32_t cp : run.text)
            chars.push_back({cp, run.color});
    }
    return chars;
}

void TrimTrailingSpaces(Line& line) {
    while (!line.empty() && line.back().codepoint == U' ')
        line.pop_back();
}

// Greedy wrap: breaks at the last space that keeps the line inside the box,
// or inside a word that is wider than the box on its own.
std::vector<Line> BreakLines(const std::vector<Char>& chars, const TextStyle& style) {
    const TextMetrics& m = TextMetrics::Get();
    // Starting with one line means empty text still gets the height of one line.
    std::vector<Line> lines(1);
    float width = 0.0f;
    for (const Char& c : chars) {
        if (c.codepoint == U'\n') {
            lines.emplace_back();
            width = 0.0f;
            continue;
        }
        float advance = m.Advance(c.codepoint, style.fontSize, style.bold);
        Line& line = lines.back();
        // An empty line takes any character, so a glyph wider than the box still gets placed. A
        // space never causes a break; it may hang past the edge.
        bool overflow = style.wrap && style.boxWidth > 0.0f && !line.empty() &&
                        width + advance > style.boxWidth && c.codepoint != U' ';
        if (overflow) {
            auto space = std::find_if(line.rbegin(), line.rend(),
                                      [](const Char& x) { return x.codepoint == U' '; });
            Line next;
            if (space != line.rend()) {
                // base() points just after the space found, so the unfinished word moves down and
                // the space stays behind to be trimmed. When "ab cd" overflows at 'd', "ab" stays
                // and 'c' starts the next line, where 'd' joins it. Without a space, `next` stays
                // empty and the word splits here.
                auto cut = space.base();
                next.assign(cut, line.end());
                line.erase(cut, line.end());
            }
            TrimTrailingSpaces(line);
            lines.push_back(std::move(next));
            // The moved characters already take up room on the new line, so its width is measured
            // again rather than set to zero.
            width = LineWidth(lines.back(), style);
        }
        lines.back().push_back(c);
        width += advance;
    }
    return lines;
}

// The high bits of the lead byte give the sequence length; 0 marks a byte that cannot start one,
// such as a continuation byte.
int Utf8Length(unsigned char lead) {
    if (lead < 0x80)
        return 1;
    if ((lead & 0xE0) == 0xC0)
        return 2;
    if ((lead & 0xF0) == 0xE0)
        return 3;
    if ((lead & 0xF8) == 0xF0)
        return 4;
    return 0;
}

}  // namespace

std::u32string DecodeUtf8(std::string_view text) {
    std::u32string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        auto lead = static_cast<unsigned char>(text[i]);
        int n = Utf8Length(lead);
        // A bad lead, or a sequence cut off by the end of the text, costs one byte and yields one
        // replacement character. The length test also keeps the loop below from reading past the
        // end.
        if (n == 0 || i + static_cast<std::size_t>(n) > text.size()) {
            out.push_back(kReplacement);
            ++i;
            continue;
        }
        // The mask drops the length bits: for n = 3, 0x7F >> 3 is 0x0F, which leaves the four
        // payload bits of the lead.
        char32_t cp = n == 1 ? lead : lead & (0x7F >> n);
        bool ok = true;
        for (int k = 1; k < n; ++k) {
            auto cont = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            if ((cont & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            cp = (cp << 6) | (cont & 0x3F);
        }
        if (!ok) {
            out.push_back(kReplacement);
            // Skipping only the lead lets decoding resume at the next byte, so a valid character
            // after a broken sequence is kept.
            ++i;
            continue;
        }
        out.push_back(cp);
        i += static_cast<std::size_t>(n);
    }
    return out;
}

// The value picks one to four bytes, with six bits in each continuation byte: U+20AC becomes E2 82
// AC.
std::string EncodeUtf8(std::u32string_view text) {
    std::string out;
    for (char32_t cp : text) {
        if (cp < 0x80) {
            out.push_back(static_cast<char>(cp));
        } else if (cp < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else if (cp < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        }
    }
    return out;
}

std::vector<ColorRun> ParseColorMarkup(std::string_view text, const Color& base, bool richText) {
    std::vector<ColorRun> runs;
    // The base colour stays at the bottom: a closing tag pops only while something lies above it,
    // and a surplus one is kept as plain text.
    std::vector<Color> stack{base};
    std::string pending;
    auto flush = [&] {
        if (pending.empty())
            return;
        runs.push_back({DecodeUtf8(pending), stack.back()});
        pending.clear();
    };
    constexpr std::string_view kOpen = "<color=";
    constexpr std::string_view kClose = "</color>";
    std::size_t i = 0;
    while (i < text.size()) {
        std::string_view rest = text.substr(i);
        if (richText && rest.starts_with(kOpen)) {
            std::size_t end = rest.find('>');
            if (end != std::string_view::npos) {
                auto color = ParseHexColor(rest.substr(kOpen.size(), end - kOpen.size()));
                if (color) {
                    // Pending text takes the colour on top of the stack, so it must be flushed
                    // before the stack changes, here and at the closing tag.
                    flush();
                    stack.push_back(WithAlpha(*color, color->a * base.a));
                    i += end + 1;
                    continue;
                }
            }
        }
        if (richText && rest.starts_with(kClose) && stack.size() > 1) {
            flush();
            stack.pop_back();
            i += kClose.size();
            continue;
        }
        // Tags that were not accepted also end up here, so an opening tag with a malformed colour
        // shows as written.
        pending.push_back(text[i]);
        ++i;
    }
    flush();
    return runs;
}

namespace {

TextLayout Place(const TextStyle& style, std::string_view text) {
    const TextMetrics& m = TextMetrics::Get();
    std::vector<Line> lines = BreakLines(Flatten(style, text), style);
    float lineHeight = m.LineHeight(style.fontSize) * style.lineSpacing;
    TextLayout layout;
    layout.fontSize = style.fontSize;
    layout.height = lineHeight * static_cast<float>(lines.size());
    float top = 0.0f;
    if (style.vAlign == VAlign::Middle)
        top = (style.boxHeight - layout.height) * 0.5f;
    if (style.vAlign == VAlign::Bottom)
        top = style.boxHeight - layout.height;
    float ascent = m.Ascent(style.fontSize);
    // The space added by lineSpacing is split evenly above and below the text: at 1.5, a line
    // height of 20 gains 10, and the baseline moves down by 5. A spacing below 1 makes this
    // negative.
    float extra = lineHeight - m.LineHeight(style.fontSize);
    for (std::size_t row = 0; row < lines.size(); ++row) {
        float width = LineWidth(lines[row], style);
        layout.width = std::max(layout.width, width);
        float x = 0.0f;
        if (style.hAlign == HAlign::Center)
            x = (style.boxWidth - width) * 0.5f;
        if (style.hAlign == HAlign::Right)
            x = style.boxWidth - width;
        float baseline = top + lineHeight * static_cast<float>(row) + extra * 0.5f + ascent;
        for (const Char& c : lines[row]) {
            layout.glyphs.push_back({c.codepoint, x, baseline, c.color});
            x += m.Advance(c.codepoint, style.fontSize, style.bold);
        }
    }
    return layout;
}

}  // namespace

TextLayout TextLayout::Build(const TextStyle& style, std::string_view text) {
    TextLayout layout = Place(style, text);
    // Advances grow with the size, but hinting keeps them from growing in
    // exact proportion: a few smaller tries land inside the box.
    TextStyle fitted = style;
    for (int attempt = 0; attempt < 4 && !style.wrap && style.boxWidth > 0.0f &&
                          layout.width > style.boxWidth && layout.width > 0.0f;
         ++attempt) {
        // Text 125 wide in a box of 100 is retried at 0.8 of its size; later tries take a further
        // 3% off. After four tries the last layout is returned even if it is still too wide, and
        // its fontSize holds the reduced size.
        fitted.fontSize *= style.boxWidth / layout.width * (attempt == 0 ? 1.0f : 0.97f);
        layout = Place(fitted, text);
    }
    return layout;
}

float TextLayout::PreferredWidth(const TextStyle& style, std::string_view text) {
    TextStyle oneLine = style;
    oneLine.wrap = false;
    float widest = 0.0f;
    // With wrap off, lines end only at newlines, so the result is the widest authored line at the
    // full font size.
    for (const Line& line : BreakLines(Flatten(oneLine, text), oneLine)) {
        widest = std::max(widest, LineWidth(line, oneLine));
    }
    return widest;
}

}  // namespace engine

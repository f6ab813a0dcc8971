/*
 * Serves the measurements of the installed object, or of a built-in fallback whose widths and
 * heights are fixed multiples of the font size; g_metrics is never null, so Get dereferences it
 * unchecked.
 */
#include "engine/ui/TextMetrics.h"

namespace engine {

namespace {

const TextMetrics kFallback;
const TextMetrics* g_metrics = &kFallback;

}  // namespace

float TextMetrics::Advance(char32_t codepoint, float size, bool bold) const {
    if (codepoint == U' ')
        return size * 0.32f;
    return size * (bold ? 0.66f : 0.6f);
}

float TextMetrics::Ascent(float size) const {
    return size * 0.93f;
}

float TextMetrics::LineHeight(float size) const {
    return size * 1.17f;
}

const TextMetrics& TextMetrics::Get() {
    return *g_metrics;
}

void TextMetrics::Set(const TextMetrics* metrics) {
    g_metrics = metrics ? metrics : &kFallback;
}

}  // namespace engine

/*
 * Answers measurement queries from a program-lifetime slot that starts at a built-in fallback,
 * whose results are plain multiples of the font size.
 */
#include "engine/ui/TextMetrics.h"

#include "engine/core/Context.h"

namespace engine {

namespace {

const TextMetrics kFallback;

// The front end's fonts: installed for the program's run, kept by Reset.
struct InstalledMetrics {
    const TextMetrics* metrics = &kFallback;
};

InstalledMetrics& Installed() {
    return Context::Current().Get<InstalledMetrics>(Context::Lifetime::Program);
}

}  // namespace

float TextMetrics::Advance(char32_t codepoint, float size, bool bold) const {
    // At size 40 a space advances 12.8, another character 24, or 26.4 in bold.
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
    return *Installed().metrics;
}

void TextMetrics::Set(const TextMetrics* metrics) {
    // Null becomes the fallback here, so Get can dereference the slot unchecked.
    Installed().metrics = metrics ? metrics : &kFallback;
}

}  // namespace engine

/*
 * Groups a positive number's digits in threes for display.
 */
#include "puzzle/MathHelper.h"

std::string MathHelper::Get888Comma888FormatString(long long n) {
    if (n <= 0) {
        return "0";
    }
    std::string digits = std::to_string(n);
    // Working from the right keeps the remaining positions valid: 1234567 takes commas at 4, then
    // at 1.
    for (auto at = static_cast<long long>(digits.size()) - 3; at > 0; at -= 3) {
        digits.insert(static_cast<std::size_t>(at), ",");
    }
    return digits;
}

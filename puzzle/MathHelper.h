// Number texts shared by the coin counters of every screen.
//
//   counter->SetText(MathHelper::Get888Comma888FormatString(1234567));   // "1,234,567"
//
// Class-wide operations only; any thread.
#pragma once

#include <string>

class MathHelper {
public:
    // The decimal digits of n with a comma every three digits from the right;
    // "0" for n <= 0.
    static std::string Get888Comma888FormatString(long long n);
};

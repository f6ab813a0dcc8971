// Host queries about the device. On the desktop the device language is the
// POSIX locale of the messages category: the first non-empty of LC_ALL,
// LC_MESSAGES and LANG ("de_DE.UTF-8" -> "de"); "C", "POSIX" or nothing set
// gives "en".
#pragma once

#include <string>

class KxNativeUtil {
public:
    static std::string GetNativeLanguageCode();
};

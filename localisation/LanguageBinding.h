// The host application's own idea of its current language, asked when the
// stored level language is blank. A phone's host activity answers for
// itself; on the desktop the program is its own host, so the answer is the
// device language.
//
//   std::string code = LanguageBinding::GetCurrentLanguage();   // "de"
//
// Any thread.
#pragma once

#include <string>

class LanguageBinding {
public:
    static std::string GetCurrentLanguage();
};

/*
 * Forwards the language question to the device query and keeps no state.
 */
#include "localisation/LanguageBinding.h"

#include "localisation/KxNativeUtil.h"

std::string LanguageBinding::GetCurrentLanguage() {
    return KxNativeUtil::GetNativeLanguageCode();
}

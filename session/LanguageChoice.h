#pragma once
// The "Language" list of the "Main" page: English and Nederlands switch the interface; every
// other entry answers with a box in its own language and changes nothing.

#include <string_view>

#include "core/Reporter.h"
#include "scan/GeneralSettings.h"

namespace orvan {

enum class InterfaceLanguage { English, Dutch };

// LanguageChoice values as stored in the settings file.
inline constexpr int32_t kLanguageEnglish = 2;
inline constexpr int32_t kLanguageDutch = 3;
// The list's items; "English" is chosen at every start.
inline constexpr int kLanguageItemEnglish = 1;
inline constexpr int kLanguageItemDutch = 2;

// The information box an entry without a translation shows (UTF-8), or "" for an entry that
// switches the language (and for an index outside the list).
std::string_view LanguageInfoText(int item);

// The start-up rule: a stored 1 is taken as English; the interface starts in English whatever
// the settings hold.
InterfaceLanguage StartLanguage(GeneralSettings& settings);

// An entry of the list chosen: the language to switch to, or the current one after the box.
InterfaceLanguage ChooseLanguage(int item, InterfaceLanguage current, GeneralSettings& settings,
                                 Reporter& reporter);

} // namespace orvan

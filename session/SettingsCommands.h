#pragma once
// The general settings file of a running scanner: its values live in the scanner's settings,
// colour scheme, view settings and acquisition choices.

#include <string>
#include <string_view>

#include "core/Reporter.h"
#include "scan/GeneralSettings.h"
#include "session/Scanner.h"

namespace orvan {

SettingsFileParts SettingsPartsOf(Scanner& scanner);
ConstSettingsFileParts SettingsPartsOf(const Scanner& scanner);

void SetDefaultGeneralSettings(Scanner& scanner);
std::string FormatGeneralSettings(const Scanner& scanner);
bool ReadGeneralSettingsText(Scanner& scanner, std::string_view text, Reporter& reporter);
bool LoadGeneralSettings(Scanner& scanner, const std::string& path, Reporter& reporter);
bool SaveGeneralSettings(const Scanner& scanner, const std::string& path, Reporter& reporter);

} // namespace orvan

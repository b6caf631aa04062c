/*
 * Adapts the general settings file functions to a whole Scanner. SettingsPartsOf bundles its
 * settings, colour scheme, view and acquisition members. Each wrapper forwards that bundle to the
 * overload of the same name, so defaults, format, read, load and save all work on the same four
 * members.
 */
#include "session/SettingsCommands.h"

namespace orvan {

SettingsFileParts SettingsPartsOf(Scanner& scanner)
{
    return {scanner.settings, scanner.colors, scanner.view, scanner.acquire};
}

ConstSettingsFileParts SettingsPartsOf(const Scanner& scanner)
{
    return {scanner.settings, scanner.colors, scanner.view, scanner.acquire};
}

void SetDefaultGeneralSettings(Scanner& scanner)
{
    SetDefaultGeneralSettings(SettingsPartsOf(scanner));
}

std::string FormatGeneralSettings(const Scanner& scanner)
{
    return FormatGeneralSettings(SettingsPartsOf(scanner));
}

bool ReadGeneralSettingsText(Scanner& scanner, std::string_view text, Reporter& reporter)
{
    return ReadGeneralSettingsText(SettingsPartsOf(scanner), text, reporter);
}

bool LoadGeneralSettings(Scanner& scanner, const std::string& path, Reporter& reporter)
{
    return LoadGeneralSettings(SettingsPartsOf(scanner), path, reporter);
}

bool SaveGeneralSettings(const Scanner& scanner, const std::string& path, Reporter& reporter)
{
    return SaveGeneralSettings(SettingsPartsOf(scanner), path, reporter);
}

} // namespace orvan

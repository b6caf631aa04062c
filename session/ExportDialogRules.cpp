#include "session/ExportDialogRules.h"

#include "export/ExportJob.h"

namespace orvan {

std::optional<std::string_view> ExportFilterExtension(int filterIndex)
{
    static constexpr std::string_view kExtensions[] = {".obj", ".stl", ".dxf", ".wrl", ".xyz",
                                                       ".raw", ".ply", ".dae", ".rib"};
    if (filterIndex < 1 || filterIndex > 9)
        return std::nullopt;
    return kExtensions[filterIndex - 1];
}

std::optional<std::string_view> SaveFilterExtension(int filterIndex)
{
    static constexpr std::string_view kExtensions[] = {".osc", ".omd", ".bmp"};
    if (filterIndex < 1 || filterIndex > 3)
        return std::nullopt;
    return kExtensions[filterIndex - 1];
}

std::optional<std::string_view> SaveModelFilterExtension(int filterIndex)
{
    static constexpr std::string_view kExtensions[] = {".omd", ".osc"};
    if (filterIndex < 1 || filterIndex > 2)
        return std::nullopt;
    return kExtensions[filterIndex - 1];
}

std::string NameBoxAfterTypeChange(std::string_view nameBoxText, std::optional<std::string_view> extension)
{
    // An empty box stays empty: a bare ".ply" there would become the front of the name the
    // user types next (".plyexport1.ply", a hidden file). The dialog adds the type's extension
    // to a name typed without one.
    if (!extension || nameBoxText.empty())
        return std::string(nameBoxText);
    return ChangeFileExtension(nameBoxText.substr(0, kNameBoxMaxChars), *extension);
}

} // namespace orvan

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

std::string NameBoxAfterTypeChange(std::string_view nameBoxText, std::optional<std::string_view> extension)
{
    if (!extension)
        return std::string(nameBoxText);
    return ChangeFileExtension(nameBoxText.substr(0, kNameBoxMaxChars), *extension);
}

} // namespace orvan

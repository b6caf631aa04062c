#pragma once
// The file dialogs' type-change rule, for the GUI: picking another file type puts that type's
// extension in place of the last extension of the name typed in the name box.

#include <optional>
#include <string>
#include <string_view>

namespace orvan {

inline constexpr std::string_view kExportDialogTitle = "Export Model";
// Filter text of the export dialog, in the order of the filter indices 1..9.
inline constexpr std::string_view kExportDialogFilter =
    "OBJ (*.obj)|*.obj|STL (*.stl)|*.stl|DXF (*.dxf)|*.dxf|VRML (*.wrl)|*.wrl|Points (*.xyz)|*.xyz|"
    "RAW Triangles (*.raw)|*.raw|PLY (*.ply)|*.ply|COLLADA (*.dae)|*.dae|RIB (*.rib)|*.rib|";
inline constexpr std::string_view kExportDialogDefaultExtension = ".obj";

// The longest name box text the rule reads.
inline constexpr size_t kNameBoxMaxChars = 260;

// Export dialog: filter index 1..9 -> ".obj" ".stl" ".dxf" ".wrl" ".xyz" ".raw" ".ply" ".dae"
// ".rib"; any other index -> none.
std::optional<std::string_view> ExportFilterExtension(int filterIndex);
// Save dialog of "Save Scan" and "Save Texture": 1 -> ".osc", 2 -> ".omd", 3 -> ".bmp".
std::optional<std::string_view> SaveFilterExtension(int filterIndex);
// The same for the "Save Model" dialog, whose list starts with the model type.
std::optional<std::string_view> SaveModelFilterExtension(int filterIndex);

// The name box text after a type change: the text (its first 260 characters) with its last
// extension replaced by the new one, or added; an empty box stays empty. Without an extension
// for the index the text stays as it is.
std::string NameBoxAfterTypeChange(std::string_view nameBoxText, std::optional<std::string_view> extension);

} // namespace orvan

#pragma once
// Which of the scanner's own files a path names, by its extension.

#include <string_view>

namespace orvan {

enum class ScanFileKind { None, Scan, Model };

// ".osc"/".OSC" is a scan file, ".omd"/".OMD" a model file; other extensions are neither.
ScanFileKind KindOfPath(std::string_view path);

} // namespace orvan

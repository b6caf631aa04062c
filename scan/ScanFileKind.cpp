/*
 * Classifies a path as a scan file, a model file or neither, from the text after its last dot, in
 * all-lower or all-upper case only.
 */
#include "scan/ScanFileKind.h"

namespace orvan {

ScanFileKind KindOfPath(std::string_view path)
{
    const size_t dot = path.rfind('.');
    const std::string_view ext = dot == std::string_view::npos ? std::string_view() : path.substr(dot);
    if (ext == ".osc" || ext == ".OSC")
        return ScanFileKind::Scan;
    if (ext == ".omd" || ext == ".OMD")
        return ScanFileKind::Model;
    return ScanFileKind::None;
}

} // namespace orvan

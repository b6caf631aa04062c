#include "export/ExportJob.h"

namespace orvan {
namespace {

size_t NameStart(std::string_view path)
{
    const size_t slash = path.find_last_of("/\\");
    return slash == std::string_view::npos ? 0 : slash + 1;
}

// Position of the extension's dot, or npos.
size_t ExtensionDot(std::string_view path)
{
    const size_t dot = path.rfind('.');
    if (dot == std::string_view::npos || dot < NameStart(path))
        return std::string_view::npos;
    return dot;
}

} // namespace

std::string_view FileExtension(std::string_view path)
{
    const size_t dot = ExtensionDot(path);
    return dot == std::string_view::npos ? std::string_view() : path.substr(dot);
}

std::string_view FileNamePart(std::string_view path)
{
    return path.substr(NameStart(path));
}

std::string_view FileBaseName(std::string_view path)
{
    const size_t start = NameStart(path);
    const size_t dot = ExtensionDot(path);
    return path.substr(start, (dot == std::string_view::npos ? path.size() : dot) - start);
}

std::string ChangeFileExtension(std::string_view path, std::string_view extension)
{
    const size_t dot = ExtensionDot(path);
    std::string result(path.substr(0, dot == std::string_view::npos ? path.size() : dot));
    result += extension;
    return result;
}

} // namespace orvan

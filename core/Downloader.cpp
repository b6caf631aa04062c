#include "core/Downloader.h"

namespace orvan {

bool IsPlainFileName(std::string_view name)
{
    if (name.empty() || name == "." || name == "..")
        return false;
    for (const char c : name) {
        const auto u = static_cast<unsigned char>(c);
        if (c == '/' || c == '\\' || u < 0x20 || u == 0x7f)
            return false;
    }
    return true;
}

std::string UrlFileName(std::string_view url)
{
    const size_t end = url.find_first_of("?#");
    if (end != std::string_view::npos)
        url = url.substr(0, end);
    const size_t scheme = url.find("://");
    const size_t path_start = url.find('/', scheme == std::string_view::npos ? 0 : scheme + 3);
    if (path_start == std::string_view::npos)
        return {};
    const std::string_view path = url.substr(path_start);
    const std::string_view name = path.substr(path.rfind('/') + 1);
    if (!IsPlainFileName(name))
        return {};
    return std::string(name);
}

} // namespace orvan

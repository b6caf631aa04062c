// Feeds any bytes to the version file reader. A file it reads must read back the same from its
// nine values written one per line, and its label texts must be made without trouble.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "update/VersionFile.h"

namespace {

std::string Lines(const orvan::update::VersionFile& file)
{
    return std::to_string(file.line1) + "\n" + std::to_string(file.line2) + "\n" +
           std::to_string(file.package_release) + "\n" + file.line4 + "\n" + file.notice + "\n" +
           std::to_string(file.line6) + "\n" + std::to_string(file.line7) + "\n" + file.setup_digest + "\n" +
           file.setup_file_name + "\n";
}

bool Same(const orvan::update::VersionFile& a, const orvan::update::VersionFile& b)
{
    return a.line1 == b.line1 && a.line2 == b.line2 && a.package_release == b.package_release &&
           a.line4 == b.line4 && a.notice == b.notice && a.line6 == b.line6 && a.line7 == b.line7 &&
           a.setup_digest == b.setup_digest && a.setup_file_name == b.setup_file_name;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The download never brings more than this.
    if (size > orvan::update::kVersionFileMaxBytes)
        return 0;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    orvan::update::VersionFile file;
    std::string error;
    if (!orvan::update::ParseVersionFile(text, file, error)) {
        if (error.empty())
            std::abort();
        return 0;
    }
    for (const std::string* line : {&file.line4, &file.notice, &file.setup_digest, &file.setup_file_name})
        if (line->find_first_of("\r\n") != std::string::npos)
            std::abort();
    orvan::update::VersionFile again;
    if (!orvan::update::ParseVersionFile(Lines(file), again, error) || !Same(file, again))
        std::abort();
    if (orvan::update::ReleaseLabelText(file.package_release).empty())
        std::abort();
    orvan::update::NoticeLabelText(file.notice);
    return 0;
}

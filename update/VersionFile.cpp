#include "update/VersionFile.h"

#include "core/TextTokenReader.h"
#include "update/ScoutTexts.h"

namespace orvan::update {
namespace {

bool ReadNumberLine(TextTokenReader& reader, int32_t& value, const char* what)
{
    if (!reader.ReadInt(value, what))
        return false;
    reader.NextLine();
    return true;
}

} // namespace

bool ParseVersionFile(std::string_view text, VersionFile& file, std::string& error)
{
    // A byte order mark from an editor is not part of line 1.
    if (text.substr(0, 3) == "\xEF\xBB\xBF")
        text.remove_prefix(3);
    TextTokenReader reader(text);
    VersionFile read;
    const auto fail = [&] {
        error = std::string(kVersionFileName) + " " + reader.Error();
        return false;
    };
    if (!ReadNumberLine(reader, read.line1, "integer") || !ReadNumberLine(reader, read.line2, "integer") ||
        !ReadNumberLine(reader, read.package_release, "package release number"))
        return fail();
    read.line4 = reader.RestOfLine();
    read.notice = reader.RestOfLine();
    if (!ReadNumberLine(reader, read.line6, "integer") || !ReadNumberLine(reader, read.line7, "integer"))
        return fail();
    read.setup_digest = reader.RestOfLine();
    read.setup_file_name = reader.RestOfLine();
    file = std::move(read);
    return true;
}

std::string ReleaseLabelText(int32_t package_release)
{
    return kReleasePrefix + std::to_string(package_release) + kReleaseSuffix;
}

std::string NoticeLabelText(const std::string& notice)
{
    if (notice == kNoNotice)
        return {};
    return kNoticePrefix + notice;
}

} // namespace orvan::update

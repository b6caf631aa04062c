#include "shellext/DesktopRegistration.h"

#include <filesystem>

#include "core/AtomicFileWriter.h"

namespace orvan::shellext {
namespace fs = std::filesystem;
namespace {

std::string MimePackagePath(const ExtensionSettings& s, const std::string& dataHome)
{
    return dataHome + "/mime/packages/orvan-" + s.library + ".xml";
}

std::string HandlerEntryPath(const ExtensionSettings& s, const std::string& dataHome)
{
    if (s.kind == ExtensionKind::Thumbnail)
        return dataHome + "/thumbnailers/orvan-" + s.library + ".thumbnailer";
    return dataHome + "/applications/orvan-" + s.library + ".desktop";
}

// An argument of an Exec line: quoted, with the characters the entry format reserves escaped.
std::string ExecArgument(const std::string& path)
{
    std::string quoted = "\"";
    for (const char c : path) {
        if (c == '"' || c == '`' || c == '$' || c == '\\')
            quoted += "\\\\";
        if (c == '%')
            quoted += '%';
        quoted += c;
    }
    return quoted + "\"";
}

std::string XmlEscaped(const std::string& text)
{
    std::string out;
    for (const char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        default: out += c;
        }
    }
    return out;
}

// Writes beside the target and renames, so a reader never sees half an entry.
bool WriteEntry(const std::string& path, const std::string& text, std::string* error)
{
    std::error_code ec;
    fs::create_directories(fs::path(path).parent_path(), ec);
    std::string reason;
    if (WriteFileAtomically(path, text, reason))
        return true;
    if (error)
        *error = reason;
    return false;
}

} // namespace

std::vector<std::string> RegistrationFiles(const ExtensionSettings& s, const std::string& dataHome)
{
    return {MimePackagePath(s, dataHome), HandlerEntryPath(s, dataHome)};
}

std::string MimePackageText(const ExtensionSettings& s)
{
    return std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n") +
           "<!-- " + s.library + " " + s.classId + " -->\n" +
           "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n" +
           "  <mime-type type=\"" + MimeTypeOf(s) + "\">\n" +
           "    <comment>" + XmlEscaped(s.description) + "</comment>\n" +
           "    <glob pattern=\"*." + s.extension + "\"/>\n" +
           "  </mime-type>\n" +
           "</mime-info>\n";
}

std::string HandlerEntryText(const ExtensionSettings& s, const std::string& handlerPath)
{
    const std::string exec = ExecArgument(handlerPath);
    std::string text;
    if (s.kind == ExtensionKind::Thumbnail) {
        text = "[Thumbnailer Entry]\n";
        text += "TryExec=" + handlerPath + "\n";
        text += "Exec=" + exec + " %i %o %s\n";
    } else {
        text = "[Desktop Entry]\n";
        text += "Type=Application\n";
        text += "Name=ORVAN 3D\n";
        text += "Comment=" + std::string(s.description) + "\n";
        text += "TryExec=" + handlerPath + "\n";
        text += "Exec=" + exec + " %f\n";
        text += "NoDisplay=true\n";
        text += "Terminal=false\n";
    }
    text += "MimeType=" + MimeTypeOf(s) + ";\n";
    text += "X-ORVAN-ClassId=" + std::string(s.classId) + "\n";
    text += "X-ORVAN-FileType=" + std::string(s.fileType) + "\n";
    text += "X-ORVAN-ExtensionName=" + std::string(s.extensionName) + "\n";
    return text;
}

RegistrationResult Register(const ExtensionSettings& s, const RegistrationPlace& place,
                            const OverwritePrompt& prompt, std::string* error)
{
    if (place.dataHome.empty()) {
        if (error)
            *error = "no data folder to register in";
        return RegistrationResult::Failed;
    }
    const std::string handler = HandlerEntryPath(s, place.dataHome);
    std::error_code ec;
    if (fs::exists(handler, ec) && !(prompt && prompt(kOverwriteQuestion)))
        return RegistrationResult::KeptExisting;
    if (!WriteEntry(MimePackagePath(s, place.dataHome), MimePackageText(s), error) ||
        !WriteEntry(handler, HandlerEntryText(s, place.handlerPath), error))
        return RegistrationResult::Failed;
    return RegistrationResult::Written;
}

bool Unregister(const ExtensionSettings& s, const std::string& dataHome)
{
    bool clean = true;
    for (const auto& path : RegistrationFiles(s, dataHome)) {
        std::error_code ec;
        fs::remove(path, ec);
        clean = clean && !fs::exists(path, ec);
    }
    return clean;
}

} // namespace orvan::shellext

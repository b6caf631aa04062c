#include "merge/MergeProject.h"

#include "core/AtomicFileWriter.h"
#include "core/NumberText.h"

namespace orvan::merge {

namespace {

std::string Quoted(const std::string& s)
{
    std::string out = "\"";
    for (char c : s) {
        if (c == '"' || c == '\\')
            out += '\\';
        if (static_cast<unsigned char>(c) < 0x20) {
            out += ' ';
            continue;
        }
        out += c;
    }
    return out + "\"";
}

} // namespace

std::string FormatMergeProject(const MergeProject& project)
{
    std::string out = "{\n  \"views\": [\n";
    for (size_t v = 0; v < project.views.size(); ++v) {
        out += "    {\"file\": " + Quoted(project.views[v].file) + ", \"pose\": [";
        for (size_t i = 0; i < 16; ++i) {
            if (i > 0)
                out += i % 4 == 0 ? ",  " : ", ";
            AppendGeneralFloat8(out, project.views[v].pose[i]);
        }
        out += v + 1 < project.views.size() ? "]},\n" : "]}\n";
    }
    out += "  ],\n  \"mesh\": " + Quoted(project.mesh) + "\n}\n";
    return out;
}

bool WriteMergeProject(const MergeProject& project, const std::string& path, std::string& error)
{
    AtomicFileWriter out(path);
    if (!out.Open() || !out.Write(FormatMergeProject(project)) || !out.Commit()) {
        error = out.Error();
        return false;
    }
    return true;
}

} // namespace orvan::merge

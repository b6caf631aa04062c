#include "export/ExportDispatcher.h"

#include <stdexcept>

#include "export/ExportTexture.h"
#include "export/ExportWriters.h"

namespace orvan {
namespace {

using Writer = void (*)(const ExportJob&, Reporter&);

template <Writer write>
void Plain(const ExportJob& job, ExportEnvironment&, Reporter& reporter)
{
    write(job, reporter);
}

void AskXyz(const ExportJob& job, ExportEnvironment&, Reporter& reporter)
{
    const MessageAnswer answer =
        reporter.Ask(MessageKind::Confirmation, "Include RGB Values in XYZ File?", MessageButtons::YesNo);
    if (answer == MessageAnswer::Yes)
        WriteXyzRgbFile(job, reporter);
    else
        WriteXyzFile(job, reporter);
}

void ModelFile(const ExportJob& job, ExportEnvironment& env, Reporter& reporter)
{
    env.ViewDirty = false;
    if (!env.saveModelFile)
        throw std::logic_error("no model file writer");
    env.saveModelFile(job.path, reporter);
    if (reporter.CancelRequested())
        return;
    env.ViewDirty = true;
}

constexpr ExportFormat kFormats[] = {
    {".raw", "Export Progress RAW", Plain<WriteRawFile>},
    {".stl", "Export Progress STL", Plain<WriteStlFile>},
    {".xyz", "Export Progress XYZ", AskXyz},
    {".dxf", "Export Progress DXF", Plain<WriteDxfFile>},
    {".wrl", "Export Progress VRML", Plain<WriteVrmlFile>},
    {".obj", "Export Progress OBJ", Plain<WriteObjFile>},
    {".ply", "Export Progress PLY", Plain<WritePlyFile>},
    {".dae", "Export Progress COLLADA", Plain<WriteColladaFile>},
    {".rib", "Export Progress RIB", Plain<WriteRibFile>},
    {".omd", "Export Progress OMD", ModelFile},
};

} // namespace

std::span<const ExportFormat> ExportFormats()
{
    return kFormats;
}

const ExportFormat* FindExportFormat(std::string_view path)
{
    const std::string_view extension = FileExtension(path);
    for (const ExportFormat& format : kFormats) {
        if (format.extension == extension)
            return &format;
    }
    return nullptr;
}

bool IsTexturedExport(std::string_view path, const ExportEnvironment& env)
{
    if (!env.ModelTexturePresent)
        return false;
    if (env.OutputMode != kOutputModeTexture && env.OutputMode != kOutputModeTextureScanLine)
        return false;
    const std::string_view extension = FileExtension(path);
    return extension == ".obj" || extension == ".wrl" || extension == ".dae";
}

void ExportFile(const std::string& path, bool textured, const ScanData& scan, ExportEnvironment& env,
                Reporter& reporter)
{
    ExportJob job;
    job.path = path;
    job.textured = textured;
    job.scan = &scan;
    job.colour = env.colour;
    job.millimetres = env.Millimetres;
    reporter.BeginProgress();
    try {
        if (const ExportFormat* format = FindExportFormat(path)) {
            reporter.ShowStatus(StatusField::AppMessage, std::string(format->caption));
            format->write(job, env, reporter);
            // A cancelled model file ends without the wait.
            if (format->extension == ".omd" && reporter.CancelRequested()) {
                reporter.EndProgress();
                return;
            }
        }
    } catch (...) {
        reporter.EndProgress();
        throw;
    }
    reporter.Pause(kExportEndPause_ms);
    reporter.EndProgress();
}

ExportOutcome ExportScan(ScanData& scan, const std::string& path, ExportEnvironment& env, Reporter& reporter)
{
    if (env.VideoLive || env.PlayerActive) {
        reporter.Tell(MessageKind::Warning, "Please Close Video First");
        return ExportOutcome::Refused;
    }
    if (!scan.GridAllocated) {
        reporter.ShowStatus(StatusField::AppMessage, "Nothing To Export");
        return ExportOutcome::Refused;
    }
    auto build = [&](bool standardWinding) {
        if (env.buildSurface)
            env.buildSurface(standardWinding);
    };
    try {
        build(false);
        const bool textured = IsTexturedExport(path, env);
        if (textured) {
            const std::string_view extension = FileExtension(path);
            // COLLADA is written from the surface of the standard winding.
            build(extension == ".dae");
            WriteExportTexture(path, extension == ".obj" ? TexturePictureFormat::Bmp : TexturePictureFormat::Jpeg,
                               env.modelTexture);
        }
        ExportFile(path, textured, scan, env, reporter);
        build(true);
        reporter.ClearCancel();
    } catch (...) {
        reporter.ClearCancel();
        reporter.Tell(MessageKind::Error, "Export Failed");
        return ExportOutcome::Failed;
    }
    return ExportOutcome::Finished;
}

} // namespace orvan

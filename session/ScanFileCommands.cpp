#include "session/ScanFileCommands.h"

#include "scan/ModelFile.h"
#include "scan/ScanFile.h"
#include "scan/Thumbnail.h"
#include "session/StatusKeepingReporter.h"

namespace orvan {
namespace {

std::string NeitherText(const std::string& path)
{
    return "\"" + path + "\" is neither a scan file (.osc) nor a model file (.omd)";
}

} // namespace

bool LoadScanOrModel(const std::string& path, Scanner& scanner, Reporter& reporter, std::string& error)
{
    StatusKeepingReporter keep(reporter);
    bool ok = false;
    switch (KindOfPath(path)) {
    case ScanFileKind::Scan: ok = LoadScanFile(scanner, path, keep); break;
    case ScanFileKind::Model: ok = OpenModelFile(scanner, path, keep); break;
    case ScanFileKind::None: error = NeitherText(path); return false;
    }
    if (!ok) {
        error = keep.LastStatus();
    } else {
        scanner.file.ModelFileLoaded = true;
        ++scanner.revisions.grid;
        ++scanner.revisions.texture;
    }
    return ok;
}

bool SaveScanOrModel(const std::string& path, Scanner& scanner, Reporter& reporter, std::string& error)
{
    StatusKeepingReporter keep(reporter);
    const ScanFileKind kind = KindOfPath(path);
    if (kind == ScanFileKind::None) {
        error = NeitherText(path);
        return false;
    }
    BuildThumbnail(scanner.scan, scanner.file);
    bool ok = false;
    if (kind == ScanFileKind::Scan) {
        ok = SaveScanFile(scanner, path, keep);
    } else {
        keep.BeginProgress();
        ok = SaveModelFile(scanner, path, keep);
        keep.EndProgress();
    }
    if (!ok)
        error = keep.LastStatus();
    return ok;
}

} // namespace orvan

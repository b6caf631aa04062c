#include "cli/ScanFileIo.h"

#include "scan/ModelFile.h"
#include "scan/ScanFile.h"
#include "scan/Thumbnail.h"

namespace orvan::cli {

ScanFileKind KindOfPath(const std::string& path)
{
    const size_t dot = path.rfind('.');
    const std::string ext = dot == std::string::npos ? std::string() : path.substr(dot);
    if (ext == ".osc" || ext == ".OSC")
        return ScanFileKind::Scan;
    if (ext == ".omd" || ext == ".OMD")
        return ScanFileKind::Model;
    return ScanFileKind::None;
}

bool LoadScanOrModel(const std::string& path, Scanner& scanner, Reporter& reporter, std::string& error)
{
    StatusKeepingReporter keep(reporter);
    bool ok = false;
    switch (KindOfPath(path)) {
    case ScanFileKind::Scan: ok = LoadScanFile(scanner, path, keep); break;
    case ScanFileKind::Model: ok = OpenModelFile(scanner, path, keep); break;
    case ScanFileKind::None: error = "\"" + path + "\" is neither a scan file (.osc) nor a model file (.omd)"; return false;
    }
    if (!ok)
        error = keep.LastStatus();
    else
        scanner.file.ModelFileLoaded = true;
    return ok;
}

bool SaveScanOrModel(const std::string& path, Scanner& scanner, Reporter& reporter, std::string& error)
{
    StatusKeepingReporter keep(reporter);
    const ScanFileKind kind = KindOfPath(path);
    if (kind == ScanFileKind::None) {
        error = "\"" + path + "\" is neither a scan file (.osc) nor a model file (.omd)";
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

} // namespace orvan::cli

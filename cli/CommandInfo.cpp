#include <cstdio>

#include "cli/Options.h"
#include "session/ScanFileCommands.h"
#include "cli/TerminalReporter.h"
#include "core/AtomicFileWriter.h"
#include "core/NumberText.h"
#include "core/TextTokenReader.h"
#include "scan/FilePackaging.h"
#include "scan/ScanText.h"

namespace orvan::cli {
namespace {

// The first token of the plain text, or -1 when it does not read.
int32_t FileVersion(const std::string& path, ScanFileKind kind)
{
    std::string bytes, plain, error;
    if (!ReadWholeFile(path, kMaxScanTextBytes, bytes, error))
        return -1;
    if (kind == ScanFileKind::Model) {
        // Only the first lines are needed: unpacking stops after them.
        std::string head;
        UnpackBytes(bytes, kMaxScanTextBytes, plain, error, [&head](std::string_view h) {
            head = h;
            return h.size();
        });
        if (plain.empty())
            plain = std::move(head);
    } else {
        plain = std::move(bytes);
    }
    TextTokenReader r(plain);
    int32_t version = -1;
    return r.ReadInt(version) ? version : -1;
}

} // namespace

int RunInfo(const Args& args)
{
    return WithUsage("info", [&] {
        const Options options(args, {}, {});
        options.ExpectPositional(1, "one scan (.osc) or model (.omd) file");
        const std::string path = options.Positional()[0];
        const ScanFileKind kind = KindOfPath(path);
        if (kind == ScanFileKind::None)
            throw UsageError("\"" + path + "\" is neither a scan file (.osc) nor a model file (.omd)");
        Scanner scanner;
        TerminalReporter terminal(true);
        std::string error;
        if (!LoadScanOrModel(path, scanner, terminal, error)) {
            const int32_t version = FileVersion(path, kind);
            if (version != -1 && version != 1 && version != 2)
                std::printf("Version: %d (not supported)\n", version);
            std::fprintf(stderr, "orvan-cli info: %s\n", error.c_str());
            return kExitFailure;
        }
        const ScanFileState& f = scanner.file;
        const std::string& name = f.CaptureDeviceName;
        const size_t first = name.find_first_not_of(' ');
        int64_t points = 0;
        for (double x : scanner.scan.grid.X)
            points += x != NoValue ? 1 : 0;
        const bool millimetres = f.PointUnit == kPointUnitMillimetres;
        std::printf("Version: %d\n", millimetres ? 2 : 1);
        std::printf("Capture Device: %s\n", first == std::string::npos ? "" : name.c_str() + first);
        std::printf("Camera Resolution: %dx%d\n", scanner.scan.FrameWidth, scanner.scan.FrameHeight);
        std::printf("Frame Rate: %s\n", GeneralFloat8(f.FrameRate).c_str());
        std::printf("Texture Size: %dx%d\n", f.ModelTextureSize.Width, f.ModelTextureSize.Height);
        std::printf("Points: %lld\n", static_cast<long long>(points));
        if (millimetres)
            std::printf("Point Unit: millimetres (calibrated camera %gx%g, fx %g, fy %g)\n", f.Calibration[0],
                        f.Calibration[1], f.Calibration[2], f.Calibration[3]);
        return kExitOk;
    });
}

} // namespace orvan::cli

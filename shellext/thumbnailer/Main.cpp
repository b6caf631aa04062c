// orvan-thumbnailer INPUT OUTPUT [SIZE]: the desktop's thumbnailer for scan and model files.
// Renders the file's thumbnail block as a PNG of at most SIZE x SIZE pixels (default 256).
// A file without a thumbnail block gets none (exit 1).

#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/AtomicFileWriter.h"
#include "scan/FilePackaging.h"
#include "scan/ScanText.h"
#include "shellext/FileProperties.h"
#include "shellext/PngWriter.h"

using namespace orvan::shellext;

namespace {

bool ReadText(const std::string& path, ScanFileKind kind, std::string& text)
{
    std::string reason;
    if (!orvan::ReadWholeFile(path, orvan::kMaxScanTextBytes, text, reason))
        return false;
    if (kind == ScanFileKind::Model) {
        // Unpacked in memory: the folder of the file may not be writable.
        std::string plain;
        if (!orvan::UnpackBytes(text, orvan::kMaxScanTextBytes, plain, reason))
            return false;
        text = std::move(plain);
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3 || argc > 4) {
        std::fprintf(stderr, "usage: orvan-thumbnailer INPUT OUTPUT [SIZE]\n");
        return 2;
    }
    const std::string input = argv[1];
    const std::string output = argv[2];
    const int size = argc == 4 ? std::atoi(argv[3]) : 256;
    if (size <= 0 || size > 4096) {
        std::fprintf(stderr, "orvan-thumbnailer: bad size '%s'\n", argv[3]);
        return 2;
    }
    const ScanFileKind kind = KindOfFile(input);
    std::string text;
    if (!ReadText(input, kind, text)) {
        std::fprintf(stderr, "orvan-thumbnailer: cannot read %s\n", input.c_str());
        return 1;
    }
    std::string error;
    const auto properties = ReadFileProperties(text, kind, &error);
    if (!properties || !properties->thumbnail) {
        std::fprintf(stderr, "orvan-thumbnailer: %s has no thumbnail%s%s\n", input.c_str(),
                     error.empty() ? "" : ": ", error.c_str());
        return 1;
    }
    if (!WritePng(output, ScalePicture(*properties->thumbnail, size))) {
        std::fprintf(stderr, "orvan-thumbnailer: cannot write %s\n", output.c_str());
        return 1;
    }
    return 0;
}

// orvan-thumbnailer INPUT OUTPUT [SIZE]: the desktop's thumbnailer for scan and model files.
// Renders the file's thumbnail block as a PNG of at most SIZE x SIZE pixels (default 256).
// A file without a thumbnail block gets none (exit 1). Only the header and the thumbnail block
// are read, of a regular file only: the file manager runs this on every file a user browses.

#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "shellext/FileProperties.h"
#include "shellext/PngWriter.h"

using namespace orvan::shellext;

namespace {

// The reading is bounded by what it takes of the file; this only guards against a fault of
// ours making the file manager wait on the thumbnail for long.
void LimitCpuTime()
{
    constexpr rlim_t kSeconds = 10;
    struct rlimit limit {};
    if (getrlimit(RLIMIT_CPU, &limit) == 0 &&
        (limit.rlim_cur == RLIM_INFINITY || limit.rlim_cur > kSeconds)) {
        limit.rlim_cur = kSeconds;
        setrlimit(RLIMIT_CPU, &limit);
    }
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
    LimitCpuTime();
    std::string error;
    const auto properties = ReadFilePropertiesFromDisk(input, KindOfFile(input), &error);
    if (!properties) {
        std::fprintf(stderr, "orvan-thumbnailer: cannot read %s: %s\n", input.c_str(), error.c_str());
        return 1;
    }
    if (!properties->thumbnail) {
        std::fprintf(stderr, "orvan-thumbnailer: %s has no thumbnail\n", input.c_str());
        return 1;
    }
    if (!WritePng(output, ScalePicture(*properties->thumbnail, size))) {
        std::fprintf(stderr, "orvan-thumbnailer: cannot write %s\n", output.c_str());
        return 1;
    }
    return 0;
}

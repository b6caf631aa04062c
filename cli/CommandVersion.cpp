#include <cstdio>

#include "Version.h"
#include "cli/Commands.h"

namespace orvan::cli {

int RunVersion(const Args&)
{
    std::printf("orvan-cli %s\n", ORVAN_VERSION_STRING);
    return kExitOk;
}

} // namespace orvan::cli

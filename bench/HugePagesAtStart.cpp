// Linked into every benchmark: the large blocks get the memory advice the scanner's programs
// install at start, so the figures are those a user sees.

#include "platform/memory/HugePages.h"

namespace {

const bool kHugePages = [] {
    orvan::UseHugePagesForLargeBlocks();
    return true;
}();

} // namespace

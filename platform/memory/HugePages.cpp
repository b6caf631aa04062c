#include "platform/memory/HugePages.h"

#include <cstddef>
#include <cstdint>

#include "core/LargeBlockAllocator.h"

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace orvan {
namespace {

void AdviseHugePages([[maybe_unused]] void* block, [[maybe_unused]] size_t bytes)
{
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    // Only whole huge pages inside the block can be backed; the advice is a hint and its
    // failure (an older kernel, huge pages switched off) changes nothing but speed.
    const auto first = reinterpret_cast<uintptr_t>(block);
    const uintptr_t start = (first + kLargeBlockBytes - 1) & ~(uintptr_t{kLargeBlockBytes} - 1);
    const uintptr_t end = (first + bytes) & ~(uintptr_t{kLargeBlockBytes} - 1);
    if (end > start)
        madvise(reinterpret_cast<void*>(start), end - start, MADV_HUGEPAGE);
#endif
}

} // namespace

void UseHugePagesForLargeBlocks()
{
    SetLargeBlockAdvice(&AdviseHugePages);
}

} // namespace orvan

#include "core/LargeBlockAllocator.h"

#include <atomic>

namespace orvan {
namespace {

std::atomic<LargeBlockAdvice> gAdvice{nullptr};

constexpr std::align_val_t kLargeAlignment{kLargeBlockBytes};

// A large block is whole huge pages: a tail left on small pages would cost every pass over the
// block TLB misses.
size_t WholeLargePages(size_t bytes)
{
    return (bytes + kLargeBlockBytes - 1) / kLargeBlockBytes * kLargeBlockBytes;
}

} // namespace

void SetLargeBlockAdvice(LargeBlockAdvice advice)
{
    gAdvice.store(advice);
}

void* AllocateLargeBlock(size_t bytes)
{
    if (bytes < kLargeBlockBytes)
        return ::operator new(bytes);
    const size_t whole = WholeLargePages(bytes);
    void* block = ::operator new(whole, kLargeAlignment);
    if (LargeBlockAdvice advice = gAdvice.load())
        advice(block, whole);
    return block;
}

void FreeLargeBlock(void* block, size_t bytes)
{
    if (block == nullptr)
        return;
    // The unsized forms: not every compiler declares the sized ones by default.
    if (bytes < kLargeBlockBytes)
        ::operator delete(block);
    else
        ::operator delete(block, kLargeAlignment);
}

} // namespace orvan

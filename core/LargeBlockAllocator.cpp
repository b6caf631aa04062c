#include "core/LargeBlockAllocator.h"

#include <atomic>

namespace orvan {
namespace {

std::atomic<LargeBlockAdvice> gAdvice{nullptr};

constexpr std::align_val_t kLargeAlignment{kLargeBlockBytes};

} // namespace

void SetLargeBlockAdvice(LargeBlockAdvice advice)
{
    gAdvice.store(advice);
}

void* AllocateLargeBlock(size_t bytes)
{
    if (bytes < kLargeBlockBytes)
        return ::operator new(bytes);
    void* block = ::operator new(bytes, kLargeAlignment);
    if (LargeBlockAdvice advice = gAdvice.load())
        advice(block, bytes);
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

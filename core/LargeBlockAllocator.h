#pragma once
// Storage for the big dense arrays (grid planes, surface arrays, normal cells). A fresh scan
// fills tens to hundreds of megabytes at once, and with small pages the first touch of each
// page costs more than the fill itself. Blocks of kLargeBlockBytes and more are therefore
// aligned to that size, rounded up to whole multiples of it, and handed to a memory advice the
// program may install (the platform layer's huge-page advice); smaller blocks are plain
// allocations.

#include <cstddef>
#include <new>
#include <vector>

namespace orvan {

inline constexpr size_t kLargeBlockBytes = size_t{2} << 20;

// Called once for every new large block, before its first use.
using LargeBlockAdvice = void (*)(void* block, size_t bytes);
// Installs the advice for blocks allocated from now on; nullptr removes it.
void SetLargeBlockAdvice(LargeBlockAdvice advice);

void* AllocateLargeBlock(size_t bytes);
void FreeLargeBlock(void* block, size_t bytes);

template <typename T> struct LargeBlockAllocator {
    using value_type = T;

    LargeBlockAllocator() = default;
    template <typename U> LargeBlockAllocator(const LargeBlockAllocator<U>&) noexcept {}

    T* allocate(size_t n)
    {
        if (n > static_cast<size_t>(-1) / sizeof(T))
            throw std::bad_array_new_length();
        return static_cast<T*>(AllocateLargeBlock(n * sizeof(T)));
    }
    void deallocate(T* p, size_t n) noexcept { FreeLargeBlock(p, n * sizeof(T)); }

    template <typename U> bool operator==(const LargeBlockAllocator<U>&) const noexcept { return true; }
    template <typename U> bool operator!=(const LargeBlockAllocator<U>&) const noexcept { return false; }
};

// A dense array of cells, one per grid cell or surface entry.
template <typename T> using Plane = std::vector<T, LargeBlockAllocator<T>>;

// Frees a plane's storage (clear() would keep it).
template <typename T> void ReleasePlane(Plane<T>& plane)
{
    Plane<T>().swap(plane);
}

} // namespace orvan

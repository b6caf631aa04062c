#pragma once
// Processor time of the calling thread: other work on a busy machine lands in neither the
// measured operation nor its baseline.

#include <ctime>

namespace orvan::bench {

inline double ThreadSeconds()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + 1e-9 * static_cast<double>(ts.tv_nsec);
}

// Processor time of the whole process, every thread of it: work that a library hands to its
// own threads counts too.
inline double ProcessSeconds()
{
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + 1e-9 * static_cast<double>(ts.tv_nsec);
}

} // namespace orvan::bench

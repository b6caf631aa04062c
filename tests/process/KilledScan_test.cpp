// A scan session killed with SIGKILL in the middle of its sweep, in a process of its own, comes
// back from its journal: the recovered grid is the grid of an uninterrupted run of the same
// frames after exactly the recovered frame count, and only the frames of the last two seconds
// before the kill are lost.

#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>

#include "session/ScanJournalling.h"
#include "session/ScanRecovery.h"
#include "support/GridPlanes.h"
#include "support/RecordingReporter.h"
#include "support/TempFolder.h"
#include "tests/process/KilledScanSetup.h"

namespace orvan::testing {
namespace {

int64_t SteadyMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// The child, started on the data folder: its pid and the read end of its standard output.
struct Child {
    pid_t pid = -1;
    int out = -1;
};

Child StartChild(const std::string& dataFolder)
{
    int fds[2];
    if (::pipe(fds) != 0)
        return {};
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(fds[1], STDOUT_FILENO);
        ::close(fds[0]);
        ::close(fds[1]);
        ::execl(ORVAN_KILLED_SCAN_CHILD, ORVAN_KILLED_SCAN_CHILD, dataFolder.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(fds[1]);
    return {pid, fds[0]};
}

// Reads the child's "N MS" lines into analysedAt (frames analysed -> when), calling onLine after
// each; false when nothing came for timeoutMs.
template <typename OnLine>
bool ReadLines(int fd, std::map<int32_t, int64_t>& analysedAt, int timeoutMs, OnLine onLine)
{
    std::string pending;
    char buffer[4096];
    for (;;) {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, timeoutMs) <= 0)
            return false;
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n <= 0)
            return true; // the child is gone
        pending.append(buffer, static_cast<size_t>(n));
        size_t end = 0;
        while ((end = pending.find('\n')) != std::string::npos) {
            std::istringstream line(pending.substr(0, end));
            pending.erase(0, end + 1);
            int32_t frames = 0;
            long long ms = 0;
            if (line >> frames >> ms) {
                analysedAt[frames] = ms;
                onLine(frames);
            }
        }
    }
}

// The grid of the same session run in this process, unpaced and without a journal, as it is
// once `frames` frames have been analysed.
GridPlanes GridAfter(int32_t frames)
{
    const tools::SyntheticScene scene = tools::BuildScene(KilledScanScene());
    Scanner scanner;
    UseKilledScanMarkers(scanner, scene);
    GridPlanes grid;
    PacedSceneFrames source(scene, 0.0, [&](int32_t handedOut) {
        if (handedOut < frames)
            return true;
        grid = GridPlanes::Of(scanner.scan.grid);
        return false;
    });
    SilentReporter reporter;
    IndicatorSignals indicators;
    ScanRunResult result;
    std::string error;
    EXPECT_TRUE(RunScanSession(scanner, source, KilledScanRunOptions(scene, false), reporter, indicators, result,
                               error))
        << error;
    return grid;
}

TEST(KilledScan, ARecoveredScanLosesAtMostTheLastTwoSecondsAndIsTheGridOfItsFrameCount)
{
    // About 2.7 s into the sweep: two journal records have been taken, the third is due.
    constexpr int32_t kKillAfterFrames = 80;
    TempFolder folder;
    std::filesystem::create_directory(folder.File("data")); // the session's working pictures
    const Child child = StartChild(folder.Path());
    ASSERT_GT(child.pid, 0);
    std::map<int32_t, int64_t> analysedAt;
    int64_t killedAt = -1;
    const bool read = ReadLines(child.out, analysedAt, 20000, [&](int32_t frames) {
        if (frames >= kKillAfterFrames && killedAt < 0) {
            killedAt = SteadyMs();
            ::kill(child.pid, SIGKILL);
        }
    });
    if (killedAt < 0)
        ::kill(child.pid, SIGKILL);
    ::close(child.out);
    int status = 0;
    ::waitpid(child.pid, &status, 0);
    ASSERT_TRUE(read) << "the child stopped telling its frames";
    ASSERT_GE(killedAt, 0) << "the child ended before it was killed";
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

    Scanner recovered;
    recovered.acquire.DataFolder = folder.Path() + "/";
    std::string error;
    const auto found = FindInterruptedScan(recovered, error);
    ASSERT_TRUE(found) << error;
    EXPECT_FALSE(found->Finished);
    RecordingReporter reporter;
    ASSERT_TRUE(RecoverScan(recovered, ScanJournalPath(recovered.acquire.DataFolder), reporter, error)) << error;

    // The frames analysed after the last record are lost; the first of them was analysed at most
    // two seconds before the kill.
    const int32_t analysed = analysedAt.rbegin()->first;
    const int32_t frames = found->Frames;
    ASSERT_GT(frames, 0);
    ASSERT_LE(frames, analysed);
    if (frames < analysed) {
        const int64_t firstLostAt = analysedAt.at(frames + 1);
        EXPECT_LE(killedAt - firstLostAt, 2000) << frames << " of " << analysed << " frames recovered";
        std::printf("killed after %d frames: %d recovered, %d lost (%lld ms)\n", analysed, frames,
                    analysed - frames, static_cast<long long>(killedAt - firstLostAt));
    }

    EXPECT_EQ(GridPlanes::Difference(GridPlanes::Of(recovered.scan.grid), GridAfter(frames)), "");
}

} // namespace
} // namespace orvan::testing

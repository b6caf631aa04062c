// A long job's reports reach the window a few times a second, and nothing the user must see
// at the end is lost.

#include <gtest/gtest.h>

#include <string>

#include "session/PacedReporter.h"
#include "support/RecordingReporter.h"

namespace orvan {
namespace {

using namespace std::chrono_literals;

struct PacedFixture {
    testing::RecordingReporter inner;
    PacedReporter::Clock::time_point now{};
    PacedReporter paced{inner, 100ms, [this] { return now; }};
};

TEST(PacedReporter, StepsAndPumpsPassOncePerIntervalAndTheLastOneWaits)
{
    PacedFixture f;
    // A read reporting every percent, 10 ms apart: the first step, then one per 100 ms.
    for (int percent = 0; percent < 50; ++percent) {
        f.paced.ReportProgress("Loading", "Reading Rows", percent);
        f.paced.PumpMessages();
        f.now += 10ms;
    }
    ASSERT_EQ(f.inner.progress.size(), 5u);
    EXPECT_EQ(f.inner.progress[0].percent, 0);
    EXPECT_EQ(f.inner.progress[1].percent, 10);
    EXPECT_EQ(f.inner.progress[4].percent, 40);
    EXPECT_EQ(f.inner.pumps, 5);

    // The step that waits (49 %) is passed on when the progress ends.
    f.paced.EndProgress();
    EXPECT_EQ(f.inner.progress.back().percent, 49);
    EXPECT_EQ(f.inner.ends, 1);
}

TEST(PacedReporter, TheLatestTextOfEachFieldIsShownAndFullStepsAndBoxesFlushFirst)
{
    PacedFixture f;
    f.paced.ShowStatus(StatusField::AppStatus, "Reseting Surface Map"); // passes: the first
    f.paced.ShowStatus(StatusField::AppStatus, "Patching Data ");
    f.paced.ReportProgress("Building", "Patching Data ", 20);
    f.paced.ShowStatus(StatusField::AppMessage, "overwritten by the next step");
    f.paced.ShowStatus(StatusField::AppStatus, "Triangulating Data ");
    ASSERT_EQ(f.inner.status.size(), 1u);
    EXPECT_TRUE(f.inner.progress.empty());

    // 100 % goes through at once, after nothing is lost: the step, then the texts.
    f.paced.ReportProgress("Building", "Rendering Model Surface ", 100);
    ASSERT_EQ(f.inner.progress.size(), 1u);
    EXPECT_EQ(f.inner.progress[0].percent, 100);
    EXPECT_EQ(f.inner.LastStatus(StatusField::AppStatus), "Triangulating Data ");
    // The step writes the message field itself, after the text that came before it.
    EXPECT_EQ(f.inner.LastStatus(StatusField::AppMessage), "");

    // A box shows after the text that came before it.
    f.paced.ShowStatus(StatusField::AppMessage, "Not Opened");
    f.paced.Tell(MessageKind::Error, "Opening ORVAN 3D File Failed");
    EXPECT_EQ(f.inner.status.back().second, "Not Opened");
    ASSERT_EQ(f.inner.messages.size(), 1u);

    // What still waits at the end of the job is shown then.
    {
        PacedReporter job(f.inner, 100ms, [&f] { return f.now; });
        job.ShowStatus(StatusField::AppStatus, "Loading Completed "); // the first passes
        job.ShowStatus(StatusField::FrameSize, "720x576");
        EXPECT_EQ(f.inner.LastStatus(StatusField::FrameSize), "");
    }
    EXPECT_EQ(f.inner.LastStatus(StatusField::FrameSize), "720x576");
}

// Whatever the pace of a burst, once the job's scope is over every field reads the last text
// given to it, in the order the window would have shown them unpaced, and a text the caller
// sets after the scope is not covered by anything the scope still held.
TEST(PacedReporter, EveryFieldEndsWithItsLastTextWhateverThePace)
{
    for (const auto gap : {0ms, 30ms, 99ms, 100ms, 250ms}) {
        testing::RecordingReporter inner;
        PacedReporter::Clock::time_point now{};
        {
            PacedReporter paced(inner, 100ms, [&now] { return now; });
            for (int row = 0; row < 7; ++row) {
                paced.ShowStatus(StatusField::AppStatus, "Loading Row " + std::to_string(row));
                paced.ReportProgress("Loading", "Reading Rows ", row * 10);
                now += gap;
            }
            paced.ShowStatus(StatusField::AppStatus, "Build Completed");
            paced.ReportProgress("Building", "Rendering Model Surface ", 99);
            paced.ShowStatus(StatusField::AppMessage, "61048 points loaded");
            paced.ShowStatus(StatusField::FrameSize, "No Video");
        }
        inner.ShowStatus(StatusField::MousePosition, "after the job");
        EXPECT_EQ(inner.LastStatus(StatusField::AppStatus), "Build Completed") << gap.count();
        EXPECT_EQ(inner.LastStatus(StatusField::AppMessage), "61048 points loaded") << gap.count();
        EXPECT_EQ(inner.LastStatus(StatusField::FrameSize), "No Video") << gap.count();
        ASSERT_FALSE(inner.progress.empty());
        EXPECT_EQ(inner.progress.back().percent, 99) << gap.count();
        EXPECT_EQ(inner.status.back().second, "after the job") << gap.count();
    }
}

} // namespace
} // namespace orvan

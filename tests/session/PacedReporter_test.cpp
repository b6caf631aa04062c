// A long job's reports reach the window a few times a second, and nothing the user must see
// at the end is lost.

#include <gtest/gtest.h>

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

} // namespace
} // namespace orvan

/*
 * Builds the workflow's parts around one scanner and passes each frame through analysis, then to
 * the session's stepping.
 */
#include "session/ScanWorkflow.h"

#include "motion/MotionSync.h"

namespace orvan {

ScanWorkflow::ScanWorkflow(Scanner& scanner, VideoSource& source, Reporter& reporter,
                           IndicatorSignals& indicators)
    : texture(scanner, reporter, LaserSwitchOf(source)), isolation(scanner, reporter), histogram(scanner, reporter),
      session(scanner, source, reporter, *this, texture, isolation), scanner_(scanner),
      reporter_(reporter), indicators_(indicators)
{
}

FrameOutcome ScanWorkflow::OnFrame(const FrameView& frame, int32_t frameNumber, bool success)
{
    const FrameOutcome outcome = AnalyseFrame(scanner_, frame, frameNumber, success, reporter_, *this);
    // Only a handled frame advances stepping.
    if (outcome == FrameOutcome::Handled)
        session.AfterFrame();
    return outcome;
}

void ScanWorkflow::StepOnFrame()
{
    orvan::StepOnFrame(scanner_.motion);
}

} // namespace orvan

/*
 * Turns a chosen "Priority" list item into a ProcessPriority::Set call and returns the item the
 * list should show. It notes first when video already runs and asks before Real Time.
 */
#include "session/PriorityChoice.h"

namespace orvan {
namespace {

// Names used in the refusal text. The empty string after the switch is reached only for a value
// outside the three enumerators.
const char* LevelName(PriorityLevel level)
{
    switch (level) {
    case PriorityLevel::Normal:
        return "Normal";
    case PriorityLevel::High:
        return "High";
    case PriorityLevel::RealTime:
        return "Real Time";
    }
    return "";
}

} // namespace

PriorityLevel ChoosePriority(PriorityLevel chosen, const Scanner& scanner, ProcessPriority& priority,
                             Reporter& reporter)
{
    // Only informs: the choice still goes ahead.
    if (scanner.video.VideoLive || scanner.acquire.PlayerActive)
        reporter.Tell(MessageKind::Information, kPriorityBeforeVideo);
    if (chosen == PriorityLevel::RealTime && reporter.Ask(MessageKind::Confirmation, kRealTimeQuestion,
                                                          MessageButtons::YesNo) != MessageAnswer::Yes)
        return PriorityLevel::Normal;
    std::string error;
    // On refusal the chosen level is still returned, while the status line and the warning carry
    // the system's reason.
    if (!priority.Set(chosen, error)) {
        const std::string text =
            std::string("Application Priority ") + LevelName(chosen) + " Refused by the System: " + error;
        reporter.ShowStatus(StatusField::AppMessage, text);
        reporter.Tell(MessageKind::Warning, text);
        return chosen;
    }
    if (chosen == PriorityLevel::RealTime)
        reporter.ShowStatus(StatusField::AppMessage, "Application Priority: Real Time");
    return chosen;
}

} // namespace orvan

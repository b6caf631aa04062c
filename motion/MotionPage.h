#pragma once
// The "External Control" page as data: what its lists, sliders, labels and buttons show. The
// GUI draws this and calls the handlers of MotionControl.h; tests read it directly.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "motion/MotionSettings.h"

namespace orvan {

enum class RunButtonLook { Normal, RedBold };

struct MotionSlider {
    int32_t Min = 0;
    int32_t Max = 0;
    int32_t Position = 0;
    std::string Label;

    int32_t Clamp(int32_t position) const { return position < Min ? Min : (position > Max ? Max : position); }
};

struct MotionPage {
    // Selection lists; index -1 selects nothing and the list shows its prompt.
    std::vector<std::string> InterfaceItems;
    int32_t InterfaceIndex = -1;
    std::string InterfacePrompt = "Select";
    std::vector<std::string> ControlModeItems;
    int32_t ControlModeIndex = -1;
    std::string ControlModePrompt = "Control Mode";

    MotionSlider StepRate{kStepDelayMsRange.Min, kStepDelayMsRange.Max, 0, "Step Rate"};
    MotionSlider TrainSize{kTrainSizeRange.Min, kTrainSizeRange.Max, 1, "Step Train Size"};
    MotionSlider SettleTime{kSettleTimeMsRange.Min, kSettleTimeMsRange.Max, 0, "Settle Time"};

    std::string DirectionCaption = "Direction 1";
    std::string RunCaption = "Run";
    RunButtonLook RunLook = RunButtonLook::Normal;
    std::string StatusLabel = "Status";
    std::string StartPositionCaption = "Start Position";
    std::string StopPositionCaption = "Stop Position";
    bool SyncToScanStart = false; // the check box "Sync to Scan Start", unchecked at start

    // Called after every change that must show at once (before a blocking train, for one). The
    // GUI repaints the page here; empty when nobody draws it.
    std::function<void()> Repaint;
};

} // namespace orvan

#pragma once
// The window's answers to the session events of video acquisition: the indicator pictures and
// the alert sound (IndicatorPresenter), the end of a file scan's frame stepping, the relayout
// after a size change and "Save Scan" after a file scan. The owner fills in the callbacks; the
// main window forwards these events here from its own SessionEvents.

#include <functional>

#include "session/IndicatorPresenter.h"

namespace orvan {

class AcquisitionEvents : public IndicatorPresenter {
public:
    using IndicatorPresenter::IndicatorPresenter;

    void StopFrameStepping() override
    {
        if (stopFrameStepping)
            stopFrameStepping();
    }
    void Relayout() override
    {
        if (relayout)
            relayout();
    }
    void SaveScan() override
    {
        if (saveScan)
            saveScan();
    }

    std::function<void()> stopFrameStepping;
    std::function<void()> relayout;
    std::function<void()> saveScan;
};

} // namespace orvan

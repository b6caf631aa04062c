#pragma once
// What the acquisition window tests share: a fake video source that hands out real frames (a
// dark picture with one bright laser column), and the acquisition side of a window built on it
// with the video display placed large in a view panel.

#include <memory>
#include <string>
#include <vector>

#include <QApplication>
#include <QTest>

#include "app/ViewPanel.h"
#include "app/video/Acquisition.h"
#include "support/RecordingReporter.h"
#include "videologic/FakeVideoSource.h"

namespace orvan::testing {

class FrameFakeSource : public FakeVideoSource {
public:
    // Frame n of the running source, then the window's event loop once, which analyses it.
    void Deliver(int64_t n)
    {
        Hand(n);
        QCoreApplication::processEvents();
    }
    // Frame n as the source hands it out: dark, with a bright column that walks with n.
    void Hand(int64_t n)
    {
        const VideoSize s = CurrentSize();
        pixels.assign(static_cast<size_t>(s.width) * static_cast<size_t>(s.height) * 4, 8);
        const int32_t column = static_cast<int32_t>(s.width / 4 + n % (s.width / 2));
        for (int32_t y = 0; y < s.height; ++y) {
            uint8_t* p = pixels.data() + (static_cast<size_t>(y) * static_cast<size_t>(s.width) + column) * 4;
            p[0] = 60;
            p[1] = 60;
            p[2] = 255;
        }
        VideoFrame frame;
        frame.bgra = pixels.data();
        frame.width = s.width;
        frame.height = s.height;
        frame.stride_bytes = s.width * 4;
        frame.number = n;
        if (listener != nullptr)
            listener->OnFrame(frame);
    }
    bool CaptureFrameAt(int64_t n) override
    {
        if (!playerOpen || n >= frameCount)
            return false;
        captured.push_back(n);
        Hand(n);
        return true;
    }
    std::vector<uint8_t> pixels;
    std::vector<int64_t> captured;
};

class NoSound : public SoundPlayer {
public:
    void PlayLooping(const std::vector<uint8_t>&) override { ++plays; }
    void Stop() override { ++stops; }
    int plays = 0;
    int stops = 0;
};

struct AcquisitionWindow {
    AcquisitionWindow()
    {
        auto fake = std::make_unique<FrameFakeSource>();
        source = fake.get();
        acquisition = std::make_unique<Acquisition>(context, std::move(fake));
        panel.resize(642, 482);
        context.views = &panel;
        panel.SetVideoView(acquisition->Display());
        panel.SetArrangement(2);
        panel.show();
    }
    ~AcquisitionWindow()
    {
        // The display belongs to the panel, which goes after the acquisition.
        acquisition.reset();
    }

    VideoDisplay& display() { return *acquisition->Display(); }
    void StartCamera()
    {
        QTest::mouseClick(acquisition->Camera()->VideoButton(), Qt::LeftButton);
        source->Deliver(0);
    }

    Scanner scanner;
    RecordingReporter reporter;
    NoSound sound;
    AppContext context{scanner, reporter, sound, {}, {}};
    ViewPanel panel;
    FrameFakeSource* source = nullptr;
    std::unique_ptr<Acquisition> acquisition;
};

} // namespace orvan::testing

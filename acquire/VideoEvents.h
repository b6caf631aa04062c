#pragma once
// What a video source tells its owner: frames, frame progress, log lines, device changes, end
// of stream, and the progress of recordings and re-encodings.

#include <cstdint>
#include <functional>
#include <string>

#include "acquire/FrameView.h"

namespace orvan {

// One delivered frame (a FrameView, so frame analysis takes it as it comes) and its number: the
// position in the file (0-based), or frames since the camera started.
struct VideoFrame : FrameView {
    int64_t number = 0;
};

enum class LogSeverity { Info, Warning, Error };

// The severity as log texts show it: "INFO", "WARNING", "ERROR".
inline const char* SeverityText(LogSeverity severity)
{
    switch (severity) {
    case LogSeverity::Info: return "INFO";
    case LogSeverity::Warning: return "WARNING";
    case LogSeverity::Error: return "ERROR";
    }
    return "ERROR";
}

enum class DeviceEventKind { Arrival, Removal, Lost };

enum class RecordingEvent {
    PreallocCreateStarted,
    PreallocCreateProgress, // percent
    PreallocCreateCompleted,
    PreallocCopyStarted,
    PreallocCopyProgress, // percent
    PreallocCopyCompleted,
    ReadyToStart,
    Started,
    Paused,
    Completed,
    DiskFull, // the recording has already stopped; Completed follows
};

enum class TranscodeEvent { Started, Progress, Completed };

// Writes a frame's pixels into bgra: width x height pixels of 32 bits, rows packed.
using FrameWrite = std::function<void(uint8_t* bgra)>;

class VideoListener {
public:
    virtual ~VideoListener() = default;
    virtual void OnFrame(const VideoFrame& /*frame*/) {}
    // A frame the source can write straight into the listener's own memory, which spares the
    // listener a copy of the frame: a listener that takes it calls write once and returns true.
    // False (the default): the source delivers the frame through OnFrame instead.
    virtual bool TakeFrame(int32_t /*width*/, int32_t /*height*/, int64_t /*number*/,
                           const FrameWrite& /*write*/)
    {
        return false;
    }
    // Asked by a playing file before it reads its next frame: false makes it wait, so a listener
    // that has fallen behind holds a file's frames back instead of queueing them without end (a
    // live camera cannot wait and is not asked). Answered at once, without calling back.
    virtual bool ReadyForFrame() const { return true; }
    // Every frame shown (delivered or not), with its number.
    virtual void OnFrameProgress(int64_t /*number*/) {}
    virtual void OnLog(LogSeverity /*severity*/, const std::string& /*message*/) {}
    virtual void OnDeviceEvent(DeviceEventKind /*kind*/, const std::string& /*device*/) {}
    virtual void OnEndOfStream() {}
    virtual void OnRecordingEvent(RecordingEvent /*event*/, int /*percent*/) {}
    virtual void OnTranscodeEvent(TranscodeEvent /*event*/, int /*percent*/) {}
};

} // namespace orvan

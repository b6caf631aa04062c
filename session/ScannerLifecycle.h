#pragma once
// The life of one scanner run around its pages: the start-up (defaults, data folder, stored
// settings), the file named on the command line, and the end of the run (motor and alert sound
// off, the video stopped, the settings saved). Opening a scan or model file stops the video the
// same way: a camera or player left running would go on writing its frames into the file's grid.
//
// The window drives it; the video it stops is the one the owner names (SetVideo).

#include <string>

#include "acquire/VideoSource.h"
#include "core/Reporter.h"
#include "session/AlertSound.h"
#include "session/ScanSession.h"
#include "session/Scanner.h"

namespace orvan {

// The file named on the command line when it is a scan or model file (".osc", ".omd", all lower
// or all upper case); else "" after the warning "File Format .ext Not Supported".
std::string CommandLineFile(const std::string& path, Reporter& reporter);

class ScannerLifecycle {
public:
    ScannerLifecycle(Scanner& scanner, Reporter& reporter, AlertSound& sound);

    // The running video: its source and the scan session on it. Unset, there is none to stop.
    void SetVideo(VideoSource* source, ScanSession* session);

    // The start-up: the run's defaults, the data folder (ending with "/") made with whatever
    // it misses (a failure goes to the status line), the stored settings and motion values,
    // and no video device, camera or player yet.
    void Start(const std::string& dataFolder);
    bool Started() const { return started_; }

    // Stops the camera or closes the played file; a scan session running on it ends where it
    // is (no frame is stepped or awaited any more), and the alert sound stops.
    void StopVideo();

    // The end of the run, once: the motor and the alert sound off, no scan session, the video
    // stopped, the indicator pictures freed, and the settings saved when Start ran.
    void Shutdown();
    bool ShutDown() const { return shutDown_; }

private:
    Scanner& scanner_;
    Reporter& reporter_;
    AlertSound& sound_;
    VideoSource* source_ = nullptr;
    ScanSession* session_ = nullptr;
    std::string dataFolder_;
    bool started_ = false;
    bool shutDown_ = false;
};

} // namespace orvan

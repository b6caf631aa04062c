#pragma once
// Where the grid's data comes from right now. A surface is built only while at least one source
// is present. Each flag is set and cleared by its owner: the camera and the player (video
// start), the scan session (grid ready) and the file readers (a scan or model file was opened).

namespace orvan {

struct SourceFlags {
    bool VideoLive = false;       // the camera delivers frames
    bool PlayerActive = false;    // a recorded video file is open in the player
    bool GridReady = false;       // the grid is set up for the frame size and may hold a scan
    bool ModelFileLoaded = false; // the grid came from an opened scan or model file

    bool AnyPresent() const { return VideoLive || PlayerActive || GridReady || ModelFileLoaded; }
};

} // namespace orvan

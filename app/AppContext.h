#pragma once
// What the window's pages share: the one scanner of the run, the window's reporter and sound,
// the data and program folders, and the panels that show video and model. Pages keep a
// reference to it and never own any of it.

#include <string>

#include "core/Reporter.h"
#include "session/Scanner.h"
#include "session/SoundPlayer.h"

class QWidget;

namespace orvan {

class AlertSound;
class ViewPanel;

struct AppContext {
    Scanner& scanner;
    Reporter& reporter;
    SoundPlayer& sound;
    std::string dataFolder;    // ends with '/'
    std::string programFolder; // ends with '/'
    ViewPanel* views = nullptr; // the large view and the picture-in-picture
    AlertSound* alertSound = nullptr; // the window's one alert sound (mute and custom sound rules)
};

} // namespace orvan

#pragma once
// The scanner's data folder and what a first start puts in it, so that nothing is missing: the
// folders "settings/", "data/", "video/" and "update/", the general settings file with the
// default values, the default alert sound "data/snr0", the 3D view's start picture (a globe,
// "data/igi"), the video logo "data/.vl" and the markers "Use Previous" loads, "data/mcf": those of
// the "Synthetic Scanner" camera at the size it starts with, so that a first scan with it needs
// no markers drawn. Files that exist are left as they are.

#include <cstdint>
#include <string>
#include <vector>

#include "core/BmpImage.h"

namespace orvan {

// A short two-tone beep as a whole WAV file (16-bit mono PCM).
std::vector<uint8_t> DefaultAlertSoundWav();
// The start picture: a lit globe with meridians and parallels on a dark background.
Image GlobePicture();
// The video logo: the name in block letters.
Image LogoPicture();

// The marker file of a new data folder: the synthetic camera's markers ("Vertical" sweep).
std::string DefaultMarkerFileText();

// Creates dataFolder (ending with "/") and whatever of its content is missing. False with the
// reason in error when a folder or file cannot be made; what could be made stays.
bool EnsureDataFolder(const std::string& dataFolder, std::string& error);

} // namespace orvan

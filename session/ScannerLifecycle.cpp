/*
 * Starts and ends one scanner run, and checks the file named on the command line. Start records
 * the data folder, and Shutdown saves the settings file there only if Start ran. SetVideo names
 * the source and session that StopVideo and Shutdown stop; with none named, only the alert sound
 * is stopped.
 */
#include "session/ScannerLifecycle.h"

#include "motion/MotionSettings.h"
#include "scan/GeneralSettings.h"
#include "scan/ScanFileKind.h"
#include "session/AngleIndicators.h"
#include "session/CameraControl.h"
#include "session/DataFolderContent.h"
#include "session/Playback.h"
#include "session/SettingsCommands.h"

namespace orvan {

std::string CommandLineFile(const std::string& path, Reporter& reporter)
{
    if (KindOfPath(path) != ScanFileKind::None)
        return path;
    // The extension of the name itself: a dot in a folder name starts none.
    const size_t dot = path.rfind('.');
    const size_t slash = path.rfind('/');
    const std::string extension =
        dot == std::string::npos || (slash != std::string::npos && dot < slash) ? "" : path.substr(dot);
    reporter.Tell(MessageKind::Warning, "File Format " + extension + " Not Supported");
    return "";
}

ScannerLifecycle::ScannerLifecycle(Scanner& scanner, Reporter& reporter, AlertSound& sound)
    : scanner_(scanner), reporter_(reporter), sound_(sound)
{
}

void ScannerLifecycle::SetVideo(VideoSource* source, ScanSession* session)
{
    source_ = source;
    session_ = session;
}

void ScannerLifecycle::Start(const std::string& dataFolder)
{
    started_ = true;
    dataFolder_ = dataFolder;
    scanner_.video.ViewArrangement = 1;
    scanner_.display = DisplayOptions{};
    std::string error;
    if (!EnsureDataFolder(dataFolder, error))
        reporter_.ShowStatus(StatusField::AppMessage, error);
    scanner_.acquire.DataFolder = dataFolder;
    // The settings load before TakeStoredMotionValues, so the motion state takes the values just
    // read.
    LoadGeneralSettings(scanner_, GeneralSettingsPath(dataFolder), reporter_);
    TakeStoredMotionValues(*scanner_.motion.settings, scanner_.settings.Motion);
    scanner_.video.VideoDeviceName = kUnknownVideoDevice;
    scanner_.video.VideoLive = false;
    scanner_.acquire.PlayerActive = false;
}

void ScannerLifecycle::StopVideo()
{
    // The session is abandoned before its source stops, so it steps and awaits no more frames once
    // the camera or player is gone.
    if (session_ != nullptr)
        session_->Abandon();
    if (source_ != nullptr) {
        if (scanner_.acquire.PlayerActive)
            ClosePlayerFile(scanner_, *source_);
        if (scanner_.video.VideoLive)
            StopCamera(scanner_, *source_, reporter_);
    }
    sound_.Stop();
}

void ScannerLifecycle::Shutdown()
{
    // A second call returns at once, so the motor, video and settings steps run at most once.
    if (shutDown_)
        return;
    shutDown_ = true;
    scanner_.motion.settings->MotorRunning = false;
    sound_.Stop();
    scanner_.acquire.GridReady = false;
    if (scanner_.video.VideoLive || scanner_.acquire.PlayerActive)
        StopVideo();
    scanner_.acquire.ScanSessionActive = false;
    FreeAngleIndicators(scanner_);
    // The motion values go back into the settings before these are saved, so the file keeps the
    // latest ones.
    GiveStoredMotionValues(*scanner_.motion.settings, scanner_.settings.Motion);
    if (started_)
        SaveGeneralSettings(scanner_, GeneralSettingsPath(dataFolder_), reporter_);
    scanner_.view.ViewDirty = false;
}

} // namespace orvan

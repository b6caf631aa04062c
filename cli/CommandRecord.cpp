// orvan-cli record: records a camera (or the synthetic camera) to an AVI file through the same
// operations as the program's "Set File Name" and "Record" buttons.

#include <cstdio>
#include <filesystem>

#include "cli/Options.h"
#include "cli/VideoCommandReporter.h"
#include "session/VideoSession.h"
#include "core/NumberText.h"
#ifdef ORVAN_HAVE_VIDEO
#include "session/CameraControl.h"
#include "session/Recording.h"
#include "platform/video/FfmpegVideoSource.h"
#endif

namespace orvan::cli {

#ifdef ORVAN_HAVE_VIDEO
namespace {

int32_t FindDevice(VideoSource& source, const std::string& name)
{
    const auto names = source.DeviceNames();
    for (size_t i = 0; i < names.size(); ++i)
        if (names[i] == name)
            return static_cast<int32_t>(i);
    std::string known;
    for (const auto& n : names)
        known += "\n  " + n;
    throw UsageError("no video device named '" + name + "'; devices:" + known);
}

int32_t FindSize(VideoSource& source, const std::string& text)
{
    const auto sizes = source.Sizes();
    for (size_t i = 0; i < sizes.size(); ++i)
        if (std::to_string(sizes[i].width) + "x" + std::to_string(sizes[i].height) == text)
            return static_cast<int32_t>(i);
    throw UsageError("the device offers no size " + text + " (see 'orvan-cli devices')");
}

} // namespace
#endif

int RunRecord(const Args& args)
{
    return WithUsage("record", [&]() -> int {
        const Options options(args, {"device", "seconds", "size", "prealloc-mb", "data-folder"}, {"mjpeg"});
        options.ExpectPositional(1, "one output file: OUT.avi");
#ifndef ORVAN_HAVE_VIDEO
        std::fprintf(stderr, "orvan-cli record: this build has no video support\n");
        return kExitFailure;
#else
        const std::string out = options.Positional()[0];
        int32_t seconds = 0;
        if (!ParseInt(options.Required("seconds"), seconds) || seconds <= 0 || seconds > 24 * 3600)
            throw UsageError("--seconds wants a whole number of seconds, 1 or more");
        int32_t preallocMb = 0;
        if (auto mb = options.Value("prealloc-mb"))
            if (!ParseInt(*mb, preallocMb) || preallocMb <= 0 || preallocMb > 65536)
                throw UsageError("--prealloc-mb wants a size in MB, 1 .. 65536");

        Scanner scanner;
        video::FfmpegVideoSource source;
        VideoCommandReporter reporter(preallocMb > 0);
        VideoSession session(scanner, source, reporter);
        source.SetDeviceIndex(FindDevice(source, options.Value("device", kSyntheticCameraName)));
        if (auto size = options.Value("size"))
            source.SetSizeIndex(FindSize(source, *size));
        OnVideoDeviceSelected(scanner, source);
        if (!StartCamera(scanner, source, reporter))
            return kExitFailure;

        // The capture file lives under the data folder; without one the recording goes straight
        // to its file.
        std::error_code ignored;
        if (preallocMb > 0) {
            const std::filesystem::path data = options.Value("data-folder", std::filesystem::path(out).parent_path().string());
            scanner.acquire.DataFolder = (data.empty() ? std::string(".") : data.string()) + "/";
            std::filesystem::create_directories(scanner.acquire.DataFolder + "video", ignored);
            scanner.recording.PreallocSize_bytes = int64_t{preallocMb} << 20;
        }
        SetRecordingFileName(scanner, source, reporter, [&] { return std::optional<std::string>(out); });
        session.RunUntil([] { return false; }, 50); // the allocation's events
        if (!scanner.recording.RecordNameRegistered)
            return kExitFailure;
        scanner.recording.IncludeAdjustments = false; // raw frames: nothing to adjust here
        if (options.Flag("mjpeg"))
            scanner.recording.Codec = RecordingCodec::Mjpeg;

        PressRecord(scanner, source, reporter);
        if (!session.RunUntil([&] { return scanner.recording.RecordingInProgress; }, 30000)) {
            std::fprintf(stderr, "orvan-cli record: the recording did not start\n");
            return kExitFailure;
        }
        session.RunUntil([] { return false; }, seconds * 1000);
        PressRecord(scanner, source, reporter); // "Stop"
        const bool finished = session.RunUntil([&] { return !scanner.recording.RecordingActive; }, 600000);
        source.WaitForJob();
        session.RunUntil([] { return false; }, 50);
        source.StopPreview();
        if (!finished || !std::filesystem::exists(out, ignored)) {
            std::fprintf(stderr, "orvan-cli record: the recording was not completed\n");
            return kExitFailure;
        }
        std::printf("recorded %s (%lld dropped frames)\n", out.c_str(), static_cast<long long>(source.DroppedFrames()));
        return reporter.Failures() > 0 ? kExitFailure : kExitOk;
#endif
    });
}

} // namespace orvan::cli

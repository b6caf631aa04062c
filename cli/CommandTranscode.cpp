// orvan-cli transcode: re-encodes frames START..STOP of a video file into a WMV file through the
// same operations as the program's " Transcode Video " group.

#include <cstdio>
#include <filesystem>

#include "cli/Options.h"
#include "cli/VideoCommandReporter.h"
#include "session/VideoSession.h"
#include "core/NumberText.h"
#ifdef ORVAN_HAVE_VIDEO
#include "session/Playback.h"
#include "session/Transcode.h"
#include "platform/video/FfmpegVideoSource.h"
#endif

namespace orvan::cli {

int RunTranscode(const Args& args)
{
    return WithUsage("transcode", [&]() -> int {
        const Options options(args, {"start", "stop"}, {});
        options.ExpectPositional(2, "an input video and an output OUT.wmv");
#ifndef ORVAN_HAVE_VIDEO
        std::fprintf(stderr, "orvan-cli transcode: this build has no video support\n");
        return kExitFailure;
#else
        const std::string in = options.Positional()[0];
        const std::string out = options.Positional()[1];
        auto frameOption = [&](const char* name, int32_t& value) {
            const auto text = options.Value(name);
            if (!text)
                return false;
            if (!ParseInt(*text, value) || value < 0)
                throw UsageError(std::string("--") + name + " wants a frame number, 0 or more");
            return true;
        };
        int32_t start = 0;
        int32_t stop = 0;
        const bool hasStart = frameOption("start", start);
        const bool hasStop = frameOption("stop", stop);
        std::error_code ignored;
        if (std::filesystem::equivalent(in, out, ignored))
            throw UsageError("the output must not be the input");

        Scanner scanner;
        video::FfmpegVideoSourceOptions sourceOptions;
        sourceOptions.list_cameras = false;
        video::FfmpegVideoSource source(sourceOptions);
        VideoCommandReporter reporter(false);
        VideoSession session(scanner, source, reporter);
        OpenVideoFile(scanner, source, reporter, in);
        if (!scanner.acquire.PlayerActive) {
            session.RunUntil([] { return false; }, 0); // show why FFmpeg refused it
            return kExitFailure;
        }
        source.PlayerPause();
        if (hasStart)
            SetTranscodeStartFrame(scanner, start);
        if (hasStop)
            SetTranscodeStopFrame(scanner, stop);
        scanner.transcode.TargetFile = out;
        PressTranscode(scanner, source, reporter);
        if (!scanner.transcode.TranscodeActive)
            return kExitFailure;
        const bool done = session.RunUntil(
            [&] { return !scanner.transcode.TranscodeActive || scanner.video.VideoErrorLogged; }, 3600 * 1000);
        source.WaitForJob();
        session.RunUntil([] { return false; }, 20);
        if (!done || scanner.video.VideoErrorLogged || scanner.transcode.TranscodeActive) {
            StopTranscode(scanner, source);
            return kExitFailure;
        }
        std::printf("wrote %s\n", out.c_str());
        return kExitOk;
#endif
    });
}

} // namespace orvan::cli

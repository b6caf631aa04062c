// orvan-cli motor: finds the USB I/O device that drives the sweep motor and runs step trains,
// on the real device or on the simulated one.

#include <cstdio>
#include <memory>
#include <string>

#include "cli/Commands.h"
#include "cli/Options.h"
#include "cli/TerminalReporter.h"
#include "core/NumberText.h"
#include "motion/MotionControl.h"
#include "motion/MotionDetect.h"
#include "motion/SimulatedMotionDevice.h"
#include "motion/StepTrain.h"
#ifdef ORVAN_HAVE_USB
#include "platform/usb/HidMotionDevice.h"
#endif

namespace orvan::cli {

namespace {

int32_t IntOption(const Options& options, const std::string& name, int32_t fallback, int32_t min, int32_t max)
{
    const auto text = options.Value(name);
    if (!text)
        return fallback;
    int32_t value = 0;
    if (!ParseInt(*text, value) || value < min || value > max)
        throw UsageError("--" + name + " takes a whole number from " + std::to_string(min) + " to " +
                         std::to_string(max));
    return value;
}

std::string Hex(const MotionCommand& command)
{
    std::string text;
    char byte[4];
    for (const uint8_t b : command) {
        std::snprintf(byte, sizeof byte, "%s%02X", text.empty() ? "" : " ", b);
        text += byte;
    }
    return text;
}

struct Device {
    std::shared_ptr<MotionDevice> device;
    std::shared_ptr<SimulatedMotionDevice> simulated; // set with --simulate
};

Device OpenDevice(const Options& options, const std::shared_ptr<Clock>& clock)
{
    Device d;
    if (options.Flag("simulate")) {
        const int32_t attached = IntOption(options, "attached", 1, 0, 16);
        d.simulated = std::make_shared<SimulatedMotionDevice>(clock, static_cast<uint16_t>(attached));
        if (const auto error = options.Value("error"))
            d.simulated->SetInitPortsError(*error);
        d.device = d.simulated;
        return d;
    }
    if (options.Value("attached") || options.Value("error"))
        throw UsageError("--attached and --error go with --simulate");
#ifdef ORVAN_HAVE_USB
    d.device = std::make_shared<HidMotionDevice>();
#else
    d.device = std::make_shared<NoMotionDevice>();
#endif
    return d;
}

void ListFound(const Device& d)
{
#ifdef ORVAN_HAVE_USB
    if (const auto* hid = dynamic_cast<const HidMotionDevice*>(d.device.get())) {
        int number = 0;
        for (const auto& info : hid->Found())
            std::printf("  device %d: %s (product %04x) %s\n", number++, info.path.c_str(), info.productId,
                        info.product.c_str());
    }
#else
    (void)d;
#endif
}

int Detect(const Options& options)
{
    TerminalReporter reporter;
    MotionState motion;
    motion.device = OpenDevice(options, motion.clock).device;
    InitMotionPage(motion);
    SelectMotionInterface(motion, 0);
    PressDetect(motion, reporter);
    std::printf("%s(%u device%s)\n", motion.page.StatusLabel.c_str(), motion.device->NumberOfDevices(),
                motion.device->NumberOfDevices() == 1 ? "" : "s");
    ListFound({motion.device, nullptr});
    if (!motion.settings->DeviceFound)
        return kExitFailure;
    if (!motion.settings->PortsReady) {
        std::fprintf(stderr, "orvan-cli motor: the device's port A could not be set to outputs\n");
        return kExitFailure;
    }
    return kExitOk;
}

int Run(const Options& options)
{
    const int32_t trains = IntOption(options, "trains", -1, 0, 1000000);
    if (trains < 0)
        throw UsageError("option --trains is required");
    MotionState motion;
    MotionSettings& s = *motion.settings;
    s.Direction1 = IntOption(options, "direction", 1, 1, 2) == 1;
    s.StepDelayMs = IntOption(options, "delay-ms", 10, 0, 999);
    s.TrainSize = IntOption(options, "train-size", 8, 1, 256);
    s.SettleTimeMs = IntOption(options, "settle-ms", 100, 0, 1000);
    const Device d = OpenDevice(options, motion.clock);
    motion.device = d.device;

    TerminalReporter reporter;
    if (!DetectMotionDevice(s, *motion.device, reporter)) {
        std::fprintf(stderr, "orvan-cli motor: no USB I/O device found\n");
        return kExitFailure;
    }
    if (!s.PortsReady) {
        std::fprintf(stderr, "orvan-cli motor: the device's port A could not be set to outputs\n");
        return kExitFailure;
    }
    for (int32_t t = 1; t <= trains; ++t) {
        s.MotorRunning = true;
        RunStepTrain(s, *motion.device, *motion.clock);
        s.MotorRunning = false;
        std::printf("train %d: step position %d\n", t, s.StepPosition.load());
    }
    const std::string error = motion.device->RecentError();
    if (d.simulated)
        std::printf("simulated device: %zu step commands (%s)\n", d.simulated->WriteCount(),
                    Hex(StepCommand(s.Direction1)).c_str());
    if (error != kNoMotionError) {
        std::fprintf(stderr, "orvan-cli motor: the device reported: %s\n", error.c_str());
        return kExitFailure;
    }
    return kExitOk;
}

} // namespace

int RunMotor(const Args& args)
{
    return WithUsage("motor", [&] {
        const Options options(args, {"trains", "direction", "delay-ms", "train-size", "settle-ms", "attached", "error"},
                              {"simulate"});
        options.ExpectPositional(1, "'detect' or 'run'");
        const std::string& action = options.Positional()[0];
        if (action == "detect") {
            for (const char* name : {"trains", "direction", "delay-ms", "train-size", "settle-ms"})
                if (options.Value(name))
                    throw UsageError(std::string("--") + name + " goes with 'motor run'");
            return Detect(options);
        }
        if (action == "run")
            return Run(options);
        throw UsageError("unknown action '" + action + "' (expected 'detect' or 'run')");
    });
}

} // namespace orvan::cli

#pragma once
// The motion device's state and the step parameters. The fields the motion thread reads or
// writes are atomics (relaxed order is enough: each is one value on its own, and nothing is
// published through them); the rest belong to the user-interface thread alone.

#include <atomic>
#include <cstdint>

namespace orvan {

struct StoredMotionSettings;

enum class MotionInterface : int32_t { Usb = 1, Blank = 2 };
enum class MotionControlMode : int32_t { ContinuousRun = 1, StepWise = 2 };

// The ranges of the step parameters: the page's sliders, and the values read from the settings
// file, which are held to them when they come in.
struct MotionRange {
    int32_t Min;
    int32_t Max;

    int32_t Clamp(int32_t value) const { return value < Min ? Min : (value > Max ? Max : value); }
};
inline constexpr MotionRange kStepDelayMsRange{0, 999};
inline constexpr MotionRange kTrainSizeRange{1, 256};
inline constexpr MotionRange kSettleTimeMsRange{0, 1000};

struct MotionSettings {
    // Shared with the motion thread.
    std::atomic<uint8_t> DeviceNumber{0};   // the device's index; every detection sets 0
    std::atomic<bool> DeviceFound{false};   // found, and no error after the port set-up
    std::atomic<bool> PortsReady{false};    // port A's direction was set; a failed step clears it
    std::atomic<bool> MotorRunning{false};  // the thread loops while set; also set during one train
    std::atomic<int32_t> StepDelayMs{10};   // pause before each step command, 0..999
    std::atomic<int32_t> TrainSize{8};      // step commands per train, 1..256
    std::atomic<int32_t> SettleTimeMs{100}; // pause after a train's last step, 0..1000
    std::atomic<bool> Direction1{true};     // true "Direction 1", false "Direction 2"
    std::atomic<int32_t> StepPosition{0};   // +1 per step sent in direction 1, -1 in direction 2
    std::atomic<int32_t> MotorSelect{1};    // every train sets 1
    // Which start of the continuous run is current: a thread steps only while its own start is
    // the current one (checked before every step), so a thread stopped and quickly replaced
    // never runs beside its successor.
    std::atomic<uint32_t> RunGeneration{0};

    // User-interface thread only.
    int32_t InterfaceKind = 1; // MotionInterface; 0 when the stored value selects nothing
    int32_t ControlMode = 2;   // MotionControlMode; other values behave as step-wise
    bool SyncActive = false;   // a camera scan runs with "Sync to Scan Start" on
    int32_t MotorNumber = 1;   // 1 or 2, from the hidden "Motor 1" button
    int32_t PositionMark = 0;  // StepPosition as "Start Position" / "Stop Position" took it
};

// The values the general settings file keeps: taken after the file was read (before the page
// is filled) and handed back before it is written. The step delay, train size and settle time
// are clamped to their ranges on the way in: a file may hold anything, and a train of two
// billion steps would never end (in step-wise mode, on the user-interface thread).
void TakeStoredMotionValues(MotionSettings& motion, const StoredMotionSettings& stored);
void GiveStoredMotionValues(const MotionSettings& motion, StoredMotionSettings& stored);

} // namespace orvan

#pragma once
// Finding the motion device and preparing its ports.

#include "core/Reporter.h"
#include "motion/MotionDevice.h"
#include "motion/MotionSettings.h"

namespace orvan {

// Enumerates the devices and prepares device 0. Without a device: false and no message. When
// the device reports an error after the port set-up: the information box "Error: " + its text,
// the error is cleared, and false. On success the step counter restarts at 0.
bool DetectMotionDevice(MotionSettings& motion, MotionDevice& device, Reporter& reporter);

// Restarts the step counter and makes port A all outputs; PortsReady tells whether that worked.
// Does nothing while no device is found.
void InitMotionPorts(MotionSettings& motion, MotionDevice& device);

} // namespace orvan

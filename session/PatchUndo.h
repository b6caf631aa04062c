#pragma once
// One level of undo for "Apply" on the Adjust page's "Patch" tab. The points go into the grid's
// shared undo copies, as a clip's do; the patch flags, which nothing else keeps, into planes of
// their own here.

#include <cstdint>
#include <vector>

#include "core/Reporter.h"

namespace orvan {

struct Scanner;

struct PatchUndo {
    int32_t width = 0; // the frame the copy was taken of; 0: no copy
    int32_t height = 0;
    std::vector<uint8_t> filledAlongY, filledAlongX, fillCreated;
};

// Takes the copy before a patch (or unpatch) rebuild.
void SavePatchForUndo(Scanner& scanner);
// Puts the grid back as the copy holds it and builds the surface of it (patched only when the
// copy was). False when there is no copy of the current frame size.
bool UndoPatch(Scanner& scanner, Reporter& reporter);
// Drops the copy (another file or scan).
void ForgetPatchUndo(Scanner& scanner);

} // namespace orvan

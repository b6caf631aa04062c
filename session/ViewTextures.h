#pragma once
// The three texture images of the 3D view: allocated grey once, filled with a picture at their
// top-left corner, and the model texture rebuilt from the grid after a file is opened.

#include <string>

#include "session/Scanner.h"

namespace orvan {

// Allocates the three images (grey) when they are still empty.
void EnsureTextureImages(ModelViewState& view);
void ClearTextureImage(ModelViewState& view, TextureSlot slot);

// Reads a bitmap (or a JPEG) into the slot: picture row r, pixel c to image row r, column c, the
// rest grey. False with the reason when it cannot be read or is wider or taller than 2048; the
// slot is then grey. width and height get the picture's size.
bool LoadSlotPicture(ModelViewState& view, TextureSlot slot, const std::string& path, bool bitmap,
                     TextureSize& size, std::string& error);

// The start-up pictures from the data folder: "data/igi" (JPEG) for the globe and "data/cb" (bitmap)
// for the background; a missing file leaves its slot grey. The model slot stays grey.
void LoadStartupTextures(Scanner& scanner);

// After a scan or model file was read into the grid: the model texture from the grid's texture
// colours, texture size = frame size, texture coordinates recomputed; bumps revisions.texture.
void ModelTextureFromGridColours(Scanner& scanner);

} // namespace orvan

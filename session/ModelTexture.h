#pragma once
// The model texture of textured exports: the 2048 x 2048 RGB texture image made from the
// grid's texture colours (as after opening a file) or from a picture file.

#include <cstdint>
#include <string>
#include <vector>

#include "core/BmpImage.h"
#include "session/Scanner.h"

namespace orvan {

// The grid's colours at row y, column x of a grey (128) image.
std::vector<uint8_t> ModelTextureFromGrid(const ScanData& scan);

// Picture row r, column c into image row r, column c (red, green, blue), as far as the 2048 x
// 2048 image reaches; the rest of the image stays as it is.
void CopyPictureIntoTexture(const Image& picture, std::vector<uint8_t>& image);

// The image's colours into the grid cells it covers: cells of a frame wider or taller than 2048
// beyond it keep theirs.
void CopyTextureIntoGrid(const std::vector<uint8_t>& image, ScanData& scan);

// Loads a ".bmp" or ".jpg" picture (either case) into a grey image at row r, column c, sets
// ModelTextureSize and writes the image's colours back into the grid cells it covers (cells of a
// frame wider or taller than 2048 beyond it keep theirs). False with the reason otherwise.
bool LoadModelTexture(Scanner& scanner, const std::string& path, std::vector<uint8_t>& image, std::string& error);

} // namespace orvan

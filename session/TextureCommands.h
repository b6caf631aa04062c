#pragma once
// The 3D view's three texture pictures as the Texture tab, the colour presets and the opening of
// files change them: loading a picture into a slot, the flips and the position of the model
// texture, the texture rebuilt from the grid after a file is opened, saving it, and the
// background picture. The pictures live in scanner.modelPages.texture; the view uploads a slot
// when revisions.texture (model) or revisions.background (intro, background) moves.
//
// Working files, under "data/" of the data folder, without extension: "igi" the intro picture
// (JPEG), "cb" the background picture (bitmap, stored upside down), "tp" the model texture
// (bitmap, as loaded or rebuilt, never flipped), "tex" the picture grabbed from the camera.

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/Reporter.h"
#include "session/Scanner.h"

namespace orvan {

// The working file name under the data folder's "data/".
std::string WorkingTextureFile(const Scanner& scanner, const char* name);

// Fills a slot with grey (128), allocating it when empty.
void ClearTextureImage(Scanner& scanner, TextureSlot slot);

// Reads a picture into a slot: refused (with the warning) above 2048 pixels either way; a model
// picture of another size than the frame warns and loads. The model slot takes the picture only
// once the window is shown and the grid is ready, and then also writes its colours into the
// grid, saves it as "tp" and scales the texture coordinates by its size. "Texture Loading
// Failed" when the file cannot be read or written.
bool LoadTextureImage(Scanner& scanner, const std::string& path, TextureSlot slot, bool isBitmap,
                      Reporter& reporter);

// Loads "igi" (intro), "cb" (background) and "tp" (model) into their slots. A working file
// that does not exist (no background chosen yet, first run), or a background of size 0 x 0,
// leaves its slot grey.
void InitTextures(Scanner& scanner, Reporter& reporter);

// "tp" again, flipped as "Flip Vert." and "Flip Horz." say, into the model slot; the texture
// coordinates follow the position offsets. "Texture Adjustment Failed" on a read error.
bool ApplyTextureAdjustments(Scanner& scanner, Reporter& reporter);

// After a scan or model file was read into the grid: the grid's texture colours become "tp" and
// the model texture, the adjustments are applied and "Modulate" follows the file's texture mode.
void RebuildTextureFromGrid(Scanner& scanner, Reporter& reporter);

// "Load Texture" with the chosen file (none: cancelled). Acts only while the grid holds a scan
// or an opened file, and only on ".bmp", ".jpg", ".BMP" and ".JPG" names.
void LoadTextureFromFile(Scanner& scanner, const std::optional<std::string>& path, Reporter& reporter);

// The model slot straight from the grid's texture colours, in memory only (no working file):
// texture size = frame size, texture coordinates recomputed, "Modulate" from the file's mode.
void ModelTextureFromGridColours(Scanner& scanner);

// The model texture a textured export writes beside its file (2048 x 2048 RGB), empty while
// none is loaded.
std::span<const uint8_t> ModelTextureForExport(const Scanner& scanner);

// The grid's texture colours as a bitmap of the frame size.
bool SaveGridTexture(const Scanner& scanner, const std::string& path, Reporter& reporter);

// "Save Texture" with the chosen file (none: cancelled). chooseFile runs only when there is a
// grid to save ("Nothing To Save" otherwise); only an exact ".bmp" extension is written.
void SaveTextureToFile(Scanner& scanner, const std::function<std::optional<std::string>()>& chooseFile,
                       Reporter& reporter);

// Reads "cb" for its size and reloads the slots. "Loading Background Image File Failed" when it
// cannot be read.
bool ReloadBackgroundImage(Scanner& scanner, Reporter& reporter);

// The background picture choice (none: cancelled): stored upside down as "cb" and loaded.
bool SelectBackgroundImage(Scanner& scanner, const std::optional<std::string>& path, Reporter& reporter);

// The "Position" slider moved (by the user or by an axis change): the offset of the chosen axis
// takes the position and the adjustments are applied. False when the slider already stood there.
bool MoveTexturePosition(Scanner& scanner, int32_t position, Reporter& reporter);
// "Position " + position.
std::string TexturePositionLabel(int32_t position);

// The "Axis" list: the slider shows the chosen axis's offset; "Reset" sets both offsets and the
// slider to 0 and applies the adjustments.
void SelectTextureAxis(Scanner& scanner, TextureAxis axis, Reporter& reporter);

// "Flip Vert.", "Flip Horz.", "Modulate", "Wire Frame", "Show Volume Box": the view reads them.
void SetTextureFlips(Scanner& scanner, bool vertical, bool horizontal);
void SetModulate(Scanner& scanner, bool modulate);

// The first list entry equal to text ignoring case, -1 when none.
int FindTextIndex(const std::string& text, const std::vector<std::string>& list);

} // namespace orvan

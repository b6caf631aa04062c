/*
 * Loads, adjusts, saves and rebuilds the pictures in the scanner's model, intro and background
 * texture slots. Each picture passes through a working file in the data folder: "tp" for the
 * model, "cb" for the background and "igi" for the intro. The loaders write these files,
 * InitTextures reads all three back into their slots, and ApplyTextureAdjustments re-reads "tp"
 * and applies the flips to the model slot. Slot changes raise the texture or background revision,
 * grid writes raise the grid revision, and new texture coordinates raise the surface revision.
 */
#include "session/TextureCommands.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string_view>
#include <system_error>

#include "core/BmpImage.h"
#include "core/JpegImage.h"
#include "export/ExportJob.h"
#include "session/ModelTexture.h"
#include "surface/TexCoords.h"

namespace orvan {
namespace {

// Shared by the loaders for a failed read and for a failed write of the working file.
const std::string kLoadFailedText = "Texture Loading Failed";

void Fail(Reporter& reporter, MessageKind kind, const std::string& text)
{
    reporter.Tell(kind, text);
}

// Reads a bitmap or JPEG picture; false when it cannot be read.
bool ReadPicture(const std::string& path, bool isBitmap, Image& picture)
{
    // isBitmap picks the bitmap reader; anything else is read as JPEG.
    if (isBitmap) {
        BmpReadResult read = ReadBmpFile(path);
        if (!read.Ok())
            return false;
        picture = std::move(read.image);
        return true;
    }
    return ReadJpeg(path, picture);
}

// The model slot's colours into the grid's texture colours.
void WriteSlotIntoGrid(Scanner& scanner)
{
    ScanData& scan = scanner.scan;
    // Without an allocated grid there is nowhere to copy to, and no grid revision is announced.
    if (!scan.GridAllocated)
        return;
    CopyTextureIntoGrid(scanner.modelPages.texture.Image(TextureSlot::Model), scan);
    ++scanner.revisions.grid;
}

void Upload(Scanner& scanner, TextureSlot slot)
{
    // The model slot counts toward the texture revision; the intro and background slots both count
    // toward the background revision.
    if (slot == TextureSlot::Model)
        ++scanner.revisions.texture;
    else
        ++scanner.revisions.background;
}

void UpdateTexCoords(Scanner& scanner)
{
    ScanData& scan = scanner.scan;
    // Texture coordinates exist only on an allocated surface; otherwise the surface revision is
    // left alone.
    if (!scan.SurfaceAllocated)
        return;
    ComputeSurfaceTexCoords(scan.surface, scanner.file, scan.FrameWidth, scan.FrameHeight);
    ++scanner.revisions.surface;
}

// The grid's texture colours as a picture of the frame size; cells beyond the grid are grey.
Image GridTexturePicture(const ScanData& scan)
{
    // The picture always has the frame size, with negative sizes clamped to 0, and starts grey in
    // all three channels.
    Image picture(std::max(scan.FrameWidth, 0), std::max(scan.FrameHeight, 0), kTextureGrey, kTextureGrey,
                  kTextureGrey);
    const ScanGrid& g = scan.grid;
    if (!scan.GridAllocated)
        return picture;
    // Only the overlap of frame and grid is copied. Example: a 640x480 frame over a 320-column
    // grid leaves columns 320 to 639 grey.
    const int32_t width = std::min(picture.width, g.columns);
    const int32_t height = std::min(picture.height, g.rows);
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x) {
            const size_t k = g.Index(x, y);
            uint8_t* p = picture.Pixel(x, y);
            // Bytes 0, 1 and 2 of each pixel take blue, green and red, in that order.
            p[0] = static_cast<uint8_t>(g.TexB[k]);
            p[1] = static_cast<uint8_t>(g.TexG[k]);
            p[2] = static_cast<uint8_t>(g.TexR[k]);
        }
    }
    return picture;
}

bool FileExists(const std::string& path)
{
    // The error_code overload reports a missing or unreadable path as false instead of throwing.
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

} // namespace

std::string WorkingTextureFile(const Scanner& scanner, const char* name)
{
    // DataFolder ends with "/", so the folder "scans/" and the name "tp" give "scans/data/tp".
    return scanner.acquire.DataFolder + "data/" + name;
}

void ClearTextureImage(Scanner& scanner, TextureSlot slot)
{
    // assign both resizes the slot to kTextureSlotBytes and fills it with grey, so a slot of the
    // wrong size is put right.
    scanner.modelPages.texture.Image(slot).assign(kTextureSlotBytes, kTextureGrey);
}

bool LoadTextureImage(Scanner& scanner, const std::string& path, TextureSlot slot, bool isBitmap,
                      Reporter& reporter)
{
    TextureState& texture = scanner.modelPages.texture;
    ScanData& scan = scanner.scan;
    // The slot is cleared before reading, so any failure below leaves it grey instead of holding
    // the old picture.
    ClearTextureImage(scanner, slot);
    Image picture;
    if (!ReadPicture(path, isBitmap, picture)) {
        Fail(reporter, MessageKind::Error, kLoadFailedText);
        return false;
    }
    // A picture larger than kTextureSlotSide on either side fails with a warning.
    if (picture.width > kTextureSlotSide || picture.height > kTextureSlotSide) {
        Fail(reporter, MessageKind::Warning, "Image Size is Larger than 2K Texture Palette");
        return false;
    }
    const bool model = slot == TextureSlot::Model;
    // A model picture whose size differs from the scan frame is only warned about; it is still
    // used.
    if (model && texture.FormShown &&
        (picture.width != scan.FrameWidth || picture.height != scan.FrameHeight)) {
        Fail(reporter, MessageKind::Warning,
             "Image Size " + std::to_string(picture.width) + "x" + std::to_string(picture.height) +
                 " Differs from Scan Size " + std::to_string(scan.FrameWidth) + "x" +
                 std::to_string(scan.FrameHeight));
    }
    // Before the window is shown, or without a grid, the model slot stays grey.
    const bool takesModel = texture.FormShown && scanner.acquire.GridReady;
    // The intro and background slots need neither the shown window nor a grid: they are copied and
    // announced at once.
    if (!model) {
        CopyPictureIntoTexture(picture, texture.Image(slot));
        Upload(scanner, slot);
        return true;
    }
    // Here the model slot stays grey, yet the call still counts as a success.
    if (!takesModel)
        return true;
    CopyPictureIntoTexture(picture, texture.Image(slot));
    WriteSlotIntoGrid(scanner);
    Upload(scanner, slot);
    // The picture is kept as the working "tp" file, which ApplyTextureAdjustments and InitTextures
    // read back. A failed write fails the load even though the slot and grid were already updated.
    if (!WriteBmp24(WorkingTextureFile(scanner, "tp"), picture)) {
        Fail(reporter, MessageKind::Error, kLoadFailedText);
        return false;
    }
    // The texture size and the new coordinates are recorded only after a successful write.
    scanner.file.ModelTextureSize = {picture.width, picture.height};
    UpdateTexCoords(scanner);
    return true;
}

void InitTextures(Scanner& scanner, Reporter& reporter)
{
    struct WorkingFile {
        const char* name;
        TextureSlot slot;
        bool isBitmap;
    };
    // The intro is read as JPEG and the background and model as bitmaps. The model comes last, so
    // it reloads through LoadTextureImage with its window and grid checks.
    for (const WorkingFile& f :
         {WorkingFile{"igi", TextureSlot::Intro, false}, WorkingFile{"cb", TextureSlot::Background, true},
          WorkingFile{"tp", TextureSlot::Model, true}}) {
        const std::string path = WorkingTextureFile(scanner, f.name);
        // A background chosen from a file of no known kind is stored as an empty picture.
        const TextureSize& background = scanner.modelPages.texture.BackgroundImageSize;
        const bool emptyBackground =
            f.slot == TextureSlot::Background && (background.Width == 0 || background.Height == 0);
        // A missing working file, or an empty background, leaves that slot grey, and its revision
        // is still raised.
        if (FileExists(path) && !emptyBackground) {
            LoadTextureImage(scanner, path, f.slot, f.isBitmap, reporter);
        } else {
            ClearTextureImage(scanner, f.slot);
            Upload(scanner, f.slot);
        }
    }
}

bool ApplyTextureAdjustments(Scanner& scanner, Reporter& reporter)
{
    TextureState& texture = scanner.modelPages.texture;
    reporter.ShowStatus(StatusField::AppStatus, "Reloading Texture ");
    // The flips act on this freshly read copy, never on the "tp" file, so calling this again does
    // not stack flips.
    BmpReadResult read = ReadBmpFile(WorkingTextureFile(scanner, "tp"));
    if (!read.Ok()) {
        Fail(reporter, MessageKind::Error, "Texture Adjustment Failed");
        return false;
    }
    Image& picture = read.image;
    const size_t stride = picture.StrideBytes();
    if (texture.FlipVert) {
        reporter.ShowStatus(StatusField::AppStatus, "Texture Vertical Flip ");
        // Rows r and height-1-r swap whole; with an odd height the middle row stays where it is.
        for (int32_t r = 0; r < picture.height / 2; ++r)
            std::swap_ranges(picture.Pixel(0, r), picture.Pixel(0, r) + stride,
                             picture.Pixel(0, picture.height - 1 - r));
    }
    if (texture.FlipHorz) {
        reporter.ShowStatus(StatusField::AppStatus, "Texture Horizontal Flip ");
        // In each row, 4 bytes at column i swap with 4 bytes at the mirrored column, working in
        // from both ends.
        for (int32_t r = 0; r < picture.height; ++r)
            for (int32_t i = 0; i < picture.width / 2; ++i)
                std::swap_ranges(picture.Pixel(i, r), picture.Pixel(i, r) + 4,
                                 picture.Pixel(picture.width - 1 - i, r));
    }
    std::vector<uint8_t>& slot = texture.Image(TextureSlot::Model);
    // A slot of the wrong size is made full size and grey before the copy.
    if (slot.size() != kTextureSlotBytes)
        ClearTextureImage(scanner, TextureSlot::Model);
    CopyPictureIntoTexture(picture, slot);
    Upload(scanner, TextureSlot::Model);
    UpdateTexCoords(scanner);
    texture.ModelTexturePresent = true;
    scanner.view.ViewDirty = true;
    reporter.ShowStatus(StatusField::AppStatus, "Texture Adjustment Completed ");
    return true;
}

void RebuildTextureFromGrid(Scanner& scanner, Reporter& reporter)
{
    TextureState& texture = scanner.modelPages.texture;
    ScanData& scan = scanner.scan;
    // A file is opened only from the shown window.
    texture.FormShown = true;
    scanner.view.ViewDirty = false;
    scanner.file.ModelTextureSize = {scan.FrameWidth, scan.FrameHeight};
    // The grid's colours become the working "tp" file. InitTextures then loads it into the model
    // slot, and ApplyTextureAdjustments applies the flips. A failed write skips both steps but
    // still sets Modulate and marks the view for redraw.
    if (!WriteBmp24(WorkingTextureFile(scanner, "tp"), GridTexturePicture(scan))) {
        Fail(reporter, MessageKind::Error, kLoadFailedText);
    } else {
        InitTextures(scanner, reporter);
        UpdateTexCoords(scanner);
        texture.ModelTexturePresent = true;
        ApplyTextureAdjustments(scanner, reporter);
    }
    // Modulate follows the scan file's texture mode: 1 turns it on, and any other value turns it
    // off.
    texture.Modulate = scanner.file.TextureModeRecord == 1;
    ++scanner.revisions.page;
    scanner.view.ViewDirty = true;
}

void ModelTextureFromGridColours(Scanner& scanner)
{
    TextureState& texture = scanner.modelPages.texture;
    // Unlike RebuildTextureFromGrid, this writes no working file and applies no flips; the slot
    // takes the grid colours directly.
    texture.Image(TextureSlot::Model) = ModelTextureFromGrid(scanner.scan);
    scanner.file.ModelTextureSize = {scanner.scan.FrameWidth, scanner.scan.FrameHeight};
    if (scanner.scan.SurfaceAllocated)
        ComputeSurfaceTexCoords(scanner.scan.surface, scanner.file, scanner.scan.FrameWidth,
                                scanner.scan.FrameHeight);
    texture.ModelTexturePresent = true;
    texture.Modulate = scanner.file.TextureModeRecord == 1;
    ++scanner.revisions.texture;
    ++scanner.revisions.surface;
}

std::span<const uint8_t> ModelTextureForExport(const Scanner& scanner)
{
    const TextureState& texture = scanner.modelPages.texture;
    const std::vector<uint8_t>& image = texture.Image(TextureSlot::Model);
    // An empty span means no texture: either none is present or the slot is not full size.
    if (!texture.ModelTexturePresent || image.size() != kTextureSlotBytes)
        return {};
    return image;
}

void LoadTextureFromFile(Scanner& scanner, const std::optional<std::string>& path, Reporter& reporter)
{
    // With no grid and no loaded model file nothing happens, including the ViewDirty update.
    if (!scanner.acquire.GridReady && !scanner.file.ModelFileLoaded)
        return;
    if (path) {
        const std::string_view extension = FileExtension(*path);
        const bool bitmap = extension == ".bmp" || extension == ".BMP";
        // Only these four spellings are accepted; any other extension, or no path at all, only
        // sets ViewDirty.
        if (bitmap || extension == ".jpg" || extension == ".JPG") {
            TextureState& texture = scanner.modelPages.texture;
            texture.FormShown = true; // the button is pressed on the shown window
            scanner.view.ViewDirty = false;
            if (LoadTextureImage(scanner, *path, TextureSlot::Model, bitmap, reporter)) {
                texture.ModelTexturePresent = true;
                MarkModelEdited(scanner);
                reporter.ShowStatus(StatusField::AppStatus, "Texture Loaded ");
            }
            // This runs whether or not the load succeeded, re-reading whatever the working "tp"
            // file holds.
            ApplyTextureAdjustments(scanner, reporter);
        }
    }
    scanner.view.ViewDirty = true;
}

bool SaveGridTexture(const Scanner& scanner, const std::string& path, Reporter& reporter)
{
    if (!WriteBmp24(path, GridTexturePicture(scanner.scan)))
        return false;
    reporter.ShowStatus(StatusField::AppStatus, "Texture Saved to:" + path);
    return true;
}

void SaveTextureToFile(Scanner& scanner, const std::function<std::optional<std::string>()>& chooseFile,
                       Reporter& reporter)
{
    if (!scanner.scan.GridAllocated) {
        reporter.ShowStatus(StatusField::AppMessage, "Nothing To Save");
    } else if (const std::optional<std::string> path = chooseFile ? chooseFile() : std::nullopt;
               path && FileExtension(*path) == ".bmp") {
        if (SaveGridTexture(scanner, *path, reporter))
            reporter.ShowStatus(StatusField::AppStatus, "Saved BMP Texture File to: " + *path);
        else
            Fail(reporter, MessageKind::Error, "Texture Save Failed");
    }
    scanner.view.ViewDirty = true;
}

bool ReloadBackgroundImage(Scanner& scanner, Reporter& reporter)
{
    scanner.view.ViewDirty = false;
    BmpReadResult read = ReadBmpFile(WorkingTextureFile(scanner, "cb"));
    bool ok = read.Ok();
    if (ok) {
        // The size is recorded before InitTextures, so InitTextures no longer treats the
        // background as empty.
        scanner.modelPages.texture.BackgroundImageSize = {read.image.width, read.image.height};
        InitTextures(scanner, reporter);
    } else {
        Fail(reporter, MessageKind::Error, "Loading Background Image File Failed");
    }
    scanner.view.ViewDirty = true;
    return ok;
}

bool SelectBackgroundImage(Scanner& scanner, const std::optional<std::string>& path, Reporter& reporter)
{
    bool ok = false;
    if (path) {
        Image picture;
        // The match ignores case: indexes 0 and 1 are bitmaps and 2 and 3 are JPEG. At -1 nothing
        // is read, so the default-constructed picture is what gets stored.
        const int kind = FindTextIndex(std::string(FileExtension(*path)), {".bmp", ".BMP", ".jpg", ".JPG"});
        bool read = true;
        if (kind >= 0)
            read = ReadPicture(*path, kind <= 1, picture);
        if (!read) {
            Fail(reporter, MessageKind::Error, "Loading Image File Failed");
        } else if (picture.width > kTextureSlotSide || picture.height > kTextureSlotSide) {
            Fail(reporter, MessageKind::Warning, "Image Size Exceeds 2K Texture Pallete Size");
        } else {
            scanner.modelPages.texture.BackgroundImageSize = {picture.width, picture.height};
            Image upsideDown(picture.width, picture.height);
            // Rows are written in reverse order: row 0 of the new picture takes the source's last
            // row.
            for (int32_t r = 0; r < picture.height; ++r)
                std::copy_n(picture.Pixel(0, picture.height - 1 - r), picture.StrideBytes(),
                            upsideDown.Pixel(0, r));
            const std::string cb = WorkingTextureFile(scanner, "cb");
            if (!WriteBmp24(cb, upsideDown)) {
                Fail(reporter, MessageKind::Error, "Loading Image File Failed");
            } else {
                InitTextures(scanner, reporter);
                ok = true;
            }
        }
    }
    scanner.view.ViewDirty = true;
    return ok;
}

std::string TexturePositionLabel(int32_t position)
{
    return "Position " + std::to_string(position);
}

bool MoveTexturePosition(Scanner& scanner, int32_t position, Reporter& reporter)
{
    TextureState& texture = scanner.modelPages.texture;
    // The same position returns false with nothing changed, and the adjustments do not run again.
    if (texture.Position == position)
        return false;
    texture.Position = position;
    MarkModelEdited(scanner);
    // Only the offset of the current axis takes the position; with Reset, neither offset changes.
    if (texture.Axis == TextureAxis::UpDown)
        scanner.file.TextureOffsetY = position;
    else if (texture.Axis == TextureAxis::LeftRight)
        scanner.file.TextureOffsetX = position;
    ++scanner.revisions.page;
    ApplyTextureAdjustments(scanner, reporter);
    scanner.view.ViewDirty = true;
    return true;
}

void SelectTextureAxis(Scanner& scanner, TextureAxis axis, Reporter& reporter)
{
    TextureState& texture = scanner.modelPages.texture;
    texture.Axis = axis;
    switch (axis) {
    case TextureAxis::UpDown:
        MoveTexturePosition(scanner, scanner.file.TextureOffsetY, reporter);
        break;
    case TextureAxis::LeftRight:
        MoveTexturePosition(scanner, scanner.file.TextureOffsetX, reporter);
        break;
    case TextureAxis::Reset:
        scanner.file.TextureOffsetX = 0;
        scanner.file.TextureOffsetY = 0;
        // If Position is already 0, the move returns early, so the adjustments run explicitly
        // below; otherwise they run twice.
        MoveTexturePosition(scanner, 0, reporter);
        ApplyTextureAdjustments(scanner, reporter);
        break;
    }
    ++scanner.revisions.page;
    scanner.view.ViewDirty = true;
}

void SetTextureFlips(Scanner& scanner, bool vertical, bool horizontal)
{
    scanner.modelPages.texture.FlipVert = vertical;
    scanner.modelPages.texture.FlipHorz = horizontal;
    // This only stores the flags; they take effect at the next ApplyTextureAdjustments.
    MarkModelEdited(scanner);
    scanner.view.ViewDirty = true;
}

void SetModulate(Scanner& scanner, bool modulate)
{
    scanner.modelPages.texture.Modulate = modulate;
    scanner.view.ViewDirty = true;
}

int FindTextIndex(const std::string& text, const std::vector<std::string>& list)
{
    // Each character is passed through unsigned char, as tolower requires for byte values above
    // 127.
    auto lower = [](std::string s) {
        std::transform(s.begin(), s.end(), s.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        return s;
    };
    const std::string wanted = lower(text);
    // The first match, ignoring case, wins; no match gives -1.
    for (size_t i = 0; i < list.size(); ++i)
        if (lower(list[i]) == wanted)
            return static_cast<int>(i);
    return -1;
}

} // namespace orvan

#include "session/ViewTextures.h"

#include <algorithm>
#include <cstring>

#include "core/BmpImage.h"
#include "core/JpegImage.h"
#include "session/ModelTexture.h"
#include "surface/TexCoords.h"

namespace orvan {

void EnsureTextureImages(ModelViewState& view)
{
    for (auto& image : view.TextureImages)
        if (image.size() != kTextureImageBytes)
            image.assign(kTextureImageBytes, kTextureGrey);
}

void ClearTextureImage(ModelViewState& view, TextureSlot slot)
{
    std::vector<uint8_t>& image = view.Texture(slot);
    image.assign(kTextureImageBytes, kTextureGrey);
}

bool LoadSlotPicture(ModelViewState& view, TextureSlot slot, const std::string& path, bool bitmap,
                     TextureSize& size, std::string& error)
{
    ClearTextureImage(view, slot);
    Image picture;
    if (bitmap) {
        BmpReadResult read = ReadBmpFile(path);
        if (!read.Ok()) {
            error = read.error;
            return false;
        }
        picture = std::move(read.image);
    } else if (!ReadJpeg(path, picture)) {
        error = "cannot read " + path;
        return false;
    }
    if (picture.width > kTextureSide || picture.height > kTextureSide) {
        error = "Image Size is Larger than 2K Texture Palette";
        return false;
    }
    std::vector<uint8_t>& image = view.Texture(slot);
    for (int32_t r = 0; r < picture.height; ++r) {
        const uint8_t* src = picture.Pixel(0, r);
        uint8_t* dst = image.data() + static_cast<size_t>(r) * kTextureSide * 3;
        for (int32_t c = 0; c < picture.width; ++c, src += 4, dst += 3) {
            dst[0] = src[2];
            dst[1] = src[1];
            dst[2] = src[0];
        }
    }
    size = {picture.width, picture.height};
    return true;
}

void LoadStartupTextures(Scanner& scanner)
{
    ModelViewState& view = scanner.modelView;
    EnsureTextureImages(view);
    const std::string data = scanner.acquire.DataFolder + "data/";
    std::string error;
    TextureSize size;
    LoadSlotPicture(view, TextureSlot::Intro, data + "igi", false, size, error);
    if (LoadSlotPicture(view, TextureSlot::Background, data + "cb", true, size, error))
        view.BackgroundImageSize = size;
    ++scanner.revisions.texture;
}

void ModelTextureFromGridColours(Scanner& scanner)
{
    ModelViewState& view = scanner.modelView;
    EnsureTextureImages(view);
    view.Texture(TextureSlot::Model) = ModelTextureFromGrid(scanner.scan);
    scanner.file.ModelTextureSize = {scanner.scan.FrameWidth, scanner.scan.FrameHeight};
    if (scanner.scan.SurfaceAllocated)
        ComputeSurfaceTexCoords(scanner.scan.surface, scanner.file, scanner.scan.FrameWidth,
                                scanner.scan.FrameHeight);
    view.ModelTexturePresent = true;
    view.ModulateTexture = scanner.file.TextureModeRecord == 1;
    ++scanner.revisions.texture;
    ++scanner.revisions.surface;
}

} // namespace orvan

// The "Export Scan" core: run conditions, the extension table, the textured rule with its
// texture picture, the surface builds around the write, and failures.

#include <gtest/gtest.h>

#include <cstdio>

#include <jpeglib.h>

#include "ExportFixtures.h"
#include "core/BmpImage.h"
#include "core/NumberText.h"
#include "support/FileSizeLimit.h"
#include "export/ExportTextFile.h"
#include "session/ExportDialogRules.h"
#include "export/ExportDispatcher.h"
#include "export/ExportTexture.h"

namespace orvan::testing {
namespace {

namespace fs = std::filesystem;

struct DispatcherTest : ::testing::Test {
    DispatcherTest() : scan(ScanWithTriangles(TwoTriangles())), texture(kModelTextureBytes, 0)
    {
        // Texture row r is coloured (r & 255, r >> 8, 200).
        for (int32_t row = 0; row < kModelTextureSide; ++row) {
            for (int32_t c = 0; c < kModelTextureSide; ++c) {
                uint8_t* p = texture.data() + (static_cast<size_t>(row) * kModelTextureSide + c) * 3;
                p[0] = static_cast<uint8_t>(row & 255);
                p[1] = static_cast<uint8_t>(row >> 8);
                p[2] = 200;
            }
        }
        env.modelTexture = texture;
        env.buildSurface = [this](bool standard) { builds.push_back(standard); };
    }
    std::vector<std::string> Files() const
    {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir.path()))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    void UseTexture()
    {
        env.ModelTexturePresent = true;
        env.OutputMode = kOutputModeTexture;
    }

    TempFolder dir;
    ScanData scan;
    std::vector<uint8_t> texture;
    ExportEnvironment env;
    std::vector<bool> builds;
    RecordingReporter r;
};

TEST_F(DispatcherTest, ExtensionTableChoosesTheWriterAndCaption)
{
    const std::pair<const char*, const char*> rows[] = {
        {"a.raw", "Export Progress RAW"}, {"a.stl", "Export Progress STL"}, {"a.xyz", "Export Progress XYZ"},
        {"a.dxf", "Export Progress DXF"}, {"a.wrl", "Export Progress VRML"}, {"a.obj", "Export Progress OBJ"},
        {"a.ply", "Export Progress PLY"}, {"a.dae", "Export Progress COLLADA"}, {"a.rib", "Export Progress RIB"},
    };
    for (const auto& [name, caption] : rows) {
        RecordingReporter rec;
        EXPECT_EQ(ExportScan(scan, dir.File(name), env, rec), ExportOutcome::Finished);
        EXPECT_TRUE(fs::exists(dir.File(name))) << name;
        ASSERT_FALSE(rec.status.empty());
        EXPECT_EQ(rec.status.front().second, caption);
        EXPECT_EQ(rec.begins, 1);
        EXPECT_EQ(rec.ends, 1);
        EXPECT_EQ(rec.pauses.back(), 1000) << name;
    }
}

TEST_F(DispatcherTest, OtherExtensionsAndOtherSpellingsWriteNothing)
{
    for (const char* name : {"a.OBJ", "a.Stl", "a.txt", "noextension", "a.obj.bak"}) {
        RecordingReporter rec;
        EXPECT_EQ(ExportScan(scan, dir.File(name), env, rec), ExportOutcome::Finished);
        EXPECT_TRUE(rec.status.empty()) << name;
        EXPECT_EQ(rec.pauses, std::vector<int>{1000});
        EXPECT_EQ(rec.ends, 1);
    }
    EXPECT_TRUE(Files().empty());
}

TEST_F(DispatcherTest, XyzAsksForColours)
{
    FillSyntheticGrid(scan);
    r.answers = {MessageAnswer::No, MessageAnswer::Yes};
    ExportScan(scan, dir.File("p.xyz"), env, r);
    const std::string plain = ReadAll(dir.File("p.xyz"));
    ExportScan(scan, dir.File("p.xyz"), env, r);
    const std::string coloured = ReadAll(dir.File("p.xyz"));
    ASSERT_EQ(r.messages.size(), 2u);
    EXPECT_EQ(r.messages[0].text, "Include RGB Values in XYZ File?");
    EXPECT_EQ(r.messages[0].kind, MessageKind::Confirmation);
    EXPECT_EQ(r.messages[0].buttons, MessageButtons::YesNo);
    EXPECT_EQ(SplitCrLf(plain)[0], "2 2 " + GeneralFloat8(scan.grid.Z[scan.grid.Index(2, 2)]));
    EXPECT_EQ(SplitCrLf(coloured)[0], SplitCrLf(plain)[0] + " 2 2 4");
}

TEST_F(DispatcherTest, RunConditions)
{
    env.VideoLive = true;
    EXPECT_EQ(ExportScan(scan, dir.File("a.obj"), env, r), ExportOutcome::Refused);
    EXPECT_EQ(r.MessageTexts(), std::vector<std::string>{"Please Close Video First"});
    EXPECT_EQ(r.messages[0].kind, MessageKind::Warning);

    env.VideoLive = false;
    env.PlayerActive = true;
    EXPECT_EQ(ExportScan(scan, dir.File("a.obj"), env, r), ExportOutcome::Refused);
    EXPECT_EQ(r.messages.size(), 2u);

    env.PlayerActive = false;
    FreeScanGrid(scan);
    EXPECT_EQ(ExportScan(scan, dir.File("a.obj"), env, r), ExportOutcome::Refused);
    EXPECT_EQ(r.LastStatus(StatusField::AppMessage), "Nothing To Export");
    EXPECT_TRUE(Files().empty());
    EXPECT_TRUE(builds.empty());
}

TEST_F(DispatcherTest, TexturedRuleWritesThePictureBeside)
{
    UseTexture();
    ExportScan(scan, dir.File("model.obj"), env, r);
    EXPECT_EQ(Files(), (std::vector<std::string>{"model.bmp", "model.mtl", "model.obj"}));
    EXPECT_NE(ReadAll(dir.File("model.obj")).find("\r\nvt "), std::string::npos);
    EXPECT_EQ(builds, (std::vector<bool>{false, false, true}));

    builds.clear();
    ExportScan(scan, dir.File("model.wrl"), env, r);
    EXPECT_TRUE(fs::exists(dir.File("model.jpg")));
    EXPECT_NE(ReadAll(dir.File("model.wrl")).find("{url \"model.jpg\"}"), std::string::npos);
    EXPECT_EQ(builds, (std::vector<bool>{false, false, true}));

    fs::remove(dir.File("model.jpg"));
    builds.clear();
    env.OutputMode = kOutputModeTextureScanLine;
    ExportScan(scan, dir.File("model.dae"), env, r);
    EXPECT_TRUE(fs::exists(dir.File("model.jpg")));
    EXPECT_EQ(builds, (std::vector<bool>{false, true, true}));
}

TEST_F(DispatcherTest, NoTextureOutsideTheTextureModesAndOtherFormats)
{
    UseTexture();
    env.OutputMode = 2; // "Live Color"
    ExportScan(scan, dir.File("model.obj"), env, r);
    EXPECT_EQ(Files(), (std::vector<std::string>{"model.mtl", "model.obj"}));
    EXPECT_EQ(ReadAll(dir.File("model.obj")).find("\r\nvt "), std::string::npos);

    env.OutputMode = kOutputModeTexture;
    EXPECT_FALSE(IsTexturedExport("model.ply", env));
    EXPECT_FALSE(IsTexturedExport("model.OBJ", env));
    EXPECT_TRUE(IsTexturedExport("my.model.obj", env));
    env.ModelTexturePresent = false;
    EXPECT_FALSE(IsTexturedExport("model.obj", env));
    EXPECT_EQ(builds, (std::vector<bool>{false, true}));
}

TEST_F(DispatcherTest, BmpTextureRowsAreReversed)
{
    const std::string path = WriteExportTexture(dir.File("t.obj"), TexturePictureFormat::Bmp, texture);
    EXPECT_EQ(path, dir.File("t.bmp"));
    const BmpReadResult bmp = ReadBmpFile(path);
    ASSERT_TRUE(bmp.Ok()) << bmp.error;
    ASSERT_EQ(bmp.image.width, 2048);
    ASSERT_EQ(bmp.image.height, 2048);
    for (const int32_t row : {0, 1, 300, 2047}) {
        const uint8_t* px = bmp.image.Pixel(17, 2047 - row); // BGRA
        EXPECT_EQ(px[2], row & 255) << row;
        EXPECT_EQ(px[1], row >> 8) << row;
        EXPECT_EQ(px[0], 200) << row;
    }
}

TEST_F(DispatcherTest, JpegTextureIsFullQualityWithRowsReversed)
{
    const std::string path = WriteExportTexture(dir.File("t.wrl"), TexturePictureFormat::Jpeg, texture);
    EXPECT_EQ(path, dir.File("t.jpg"));
    std::FILE* file = std::fopen(path.c_str(), "rb");
    ASSERT_NE(file, nullptr);
    jpeg_decompress_struct info{};
    jpeg_error_mgr err{};
    info.err = jpeg_std_error(&err);
    jpeg_create_decompress(&info);
    jpeg_stdio_src(&info, file);
    jpeg_read_header(&info, TRUE);
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    ASSERT_EQ(info.output_width, 2048u);
    ASSERT_EQ(info.output_height, 2048u);
    std::vector<uint8_t> row(2048 * 3);
    int worst = 0;
    while (info.output_scanline < info.output_height) {
        const int picture_row = static_cast<int>(info.output_scanline);
        JSAMPROW p = row.data();
        jpeg_read_scanlines(&info, &p, 1);
        const int texture_row = 2047 - picture_row;
        if ((texture_row & 255) < 8 || (texture_row & 255) > 247)
            continue; // the red ramp wraps there: a sharp edge that JPEG blurs
        worst = std::max(worst, std::abs(row[100 * 3] - (texture_row & 255)));
        worst = std::max(worst, std::abs(row[100 * 3 + 2] - 200));
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    std::fclose(file);
    EXPECT_LE(worst, 4); // quality 100 keeps colours within a few levels
}

TEST_F(DispatcherTest, AFailedWriteKeepsTheOldFileAndLeavesNoPartOne)
{
    ScanData big;
    big.FrameWidth = 80;
    big.FrameHeight = 60;
    AllocateScanGrid(big, 90, 70);
    FillSyntheticGrid(big);
    TriangulateSyntheticGrid(big);
    for (const ExportFormat& format : ExportFormats()) {
        if (format.extension == ".omd")
            continue;
        const std::string path = dir.File("old" + std::string(format.extension));
        { std::ofstream(path) << "the previous export"; }
        ExportJob job;
        job.path = path;
        job.scan = &big;
        RecordingReporter rec;
        rec.answers.assign(4, MessageAnswer::No); // XYZ asks for colours
        {
            FileSizeLimit limit(8 * 1024);
            EXPECT_THROW(format.write(job, env, rec), ExportWriteError) << format.extension;
        }
        std::ifstream in(path);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "the previous export") << format.extension;
        fs::remove(path);
        fs::remove(ChangeFileExtension(path, ".mtl"));
        EXPECT_EQ(Files(), std::vector<std::string>{}) << format.extension;
    }
}

TEST_F(DispatcherTest, WriterErrorIsExportFailedWithoutTheWait)
{
    env.saveModelFile = [](const std::string&, Reporter&) { throw ExportWriteError("disk full"); };
    r.cancel = true;
    EXPECT_EQ(ExportScan(scan, dir.File("m.omd"), env, r), ExportOutcome::Failed);
    EXPECT_EQ(r.MessageTexts(), std::vector<std::string>{"Export Failed"});
    EXPECT_EQ(r.messages[0].kind, MessageKind::Error);
    EXPECT_EQ(r.ends, 1);
    EXPECT_TRUE(r.pauses.empty());
    EXPECT_FALSE(r.cancel);
    EXPECT_EQ(builds, std::vector<bool>{false}); // the display surface is not rebuilt after a failure
}

TEST_F(DispatcherTest, FailedTexturePictureIsExportFailed)
{
    UseTexture();
    env.modelTexture = {}; // no texture image to write
    r.cancel = true;
    EXPECT_EQ(ExportScan(scan, dir.File("model.obj"), env, r), ExportOutcome::Failed);
    EXPECT_EQ(r.MessageTexts(), std::vector<std::string>{"Export Failed"});
    EXPECT_EQ(r.messages[0].kind, MessageKind::Error);
    EXPECT_FALSE(r.cancel);
}

TEST_F(DispatcherTest, ModelFileRow)
{
    std::vector<std::string> calls;
    env.saveModelFile = [&](const std::string& path, Reporter&) { calls.push_back("save " + path); };
    env.ViewDirty = false;
    ExportScan(scan, "m.omd", env, r);
    EXPECT_EQ(calls, (std::vector<std::string>{"save m.omd"}));
    EXPECT_EQ(r.status.front().second, "Export Progress OMD");
    EXPECT_EQ(r.pauses, std::vector<int>{1000});
    EXPECT_TRUE(env.ViewDirty);

    // Cancelled while saving: no wait, the view stays held.
    RecordingReporter rec;
    env.saveModelFile = [&](const std::string&, Reporter& rep) { static_cast<RecordingReporter&>(rep).cancel = true; };
    ExportFile("m.omd", false, scan, env, rec);
    EXPECT_TRUE(rec.pauses.empty());
    EXPECT_EQ(rec.ends, 1);
    EXPECT_FALSE(env.ViewDirty);

    // Without a model file writer ".omd" is a failure, not a silent success.
    env.saveModelFile = nullptr;
    RecordingReporter none;
    EXPECT_EQ(ExportScan(scan, "m.omd", env, none), ExportOutcome::Failed);
}

// An empty box stays empty: a bare ".ply" put there became the front of the typed name.
TEST(ExportDialogRules, TypeChangeReplacesTheLastExtension)
{
    struct Case {
        const char* box;
        int index;
        const char* after;
    };
    const Case cases[] = {
        {"", 2, ""},               {"model.obj", 2, "model.stl"},      {"my.model.obj", 9, "my.model.rib"},
        {"model", 4, "model.wrl"}, {"dir.d/model", 8, "dir.d/model.dae"}, {"model.obj", 0, "model.obj"},
        {"model.obj", 10, "model.obj"}, {"scan.osc", 5, "scan.xyz"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NameBoxAfterTypeChange(c.box, ExportFilterExtension(c.index)), c.after) << c.box << c.index;
    EXPECT_EQ(NameBoxAfterTypeChange("scan.osc", SaveFilterExtension(2)), "scan.omd");
    EXPECT_EQ(NameBoxAfterTypeChange("scan", SaveFilterExtension(3)), "scan.bmp");
    EXPECT_EQ(NameBoxAfterTypeChange("scan.bmp", SaveFilterExtension(4)), "scan.bmp");
    // Only the first 260 characters of the box are read.
    EXPECT_EQ(NameBoxAfterTypeChange(std::string(300, 'a'), ExportFilterExtension(1)), std::string(260, 'a') + ".obj");
    for (int i = 1; i <= 9; ++i)
        EXPECT_NE(kExportDialogFilter.find(std::string("*") + std::string(*ExportFilterExtension(i)) + "|"),
                  std::string_view::npos);
}

} // namespace
} // namespace orvan::testing

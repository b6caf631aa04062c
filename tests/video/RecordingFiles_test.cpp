// The files a recording writes: the capture file is made new (a link planted under its name is
// replaced, not written through), and a recording replaces a video of the same name only when it
// is whole, so a full disk keeps the old video and leaves no partial file.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "platform/video/PreallocFile.h"
#include "platform/video/VideoFileWriter.h"
#include "support/FileSizeLimit.h"
#include "support/TempFolder.h"

namespace orvan {
namespace {

namespace fs = std::filesystem;
using testing::FileSizeLimit;
using testing::TempFolder;

std::string ReadAll(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(RecordingFiles, TheCaptureFileReplacesALinkInsteadOfWritingThroughIt)
{
    TempFolder dir;
    const std::string users = dir.Write("users-file", "keep me");
    const fs::path raf = dir.path() / "raf";
    const fs::path dangling = dir.path() / "dangling-raf";
    fs::create_symlink(users, raf);
    fs::create_symlink(dir.path() / "nowhere", dangling);
    for (const fs::path& link : {raf, dangling}) {
        ASSERT_TRUE(video::CreatePreallocatedFile(link.string(), 3 << 20, nullptr)) << link;
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(link))) << link;
        EXPECT_EQ(fs::file_size(link), uintmax_t{3} << 20) << link;
    }
    EXPECT_EQ(ReadAll(users), "keep me");
    EXPECT_FALSE(fs::exists(dir.path() / "nowhere"));
}

TEST(RecordingFiles, AFailedCopyOrRecordingKeepsTheOldVideo)
{
    TempFolder dir;
    const std::string capture = dir.File("raf");
    ASSERT_TRUE(video::CreatePreallocatedFile(capture, 1 << 20, nullptr));
    const std::string old = dir.Write("sweep.avi", "the old recording");
    {
        FileSizeLimit limit(64 * 1024);
        EXPECT_NE(video::CopyRecordedData(capture, old, 1 << 20, nullptr), video::CopyResult::Ok);
    }
    EXPECT_EQ(ReadAll(old), "the old recording");

    video::WriterOptions w;
    w.path = old;
    w.container = "avi";
    w.encoder = "ffv1";
    w.width = 320;
    w.height = 240;
    std::vector<uint8_t> noise(size_t{320} * 240 * 4);
    for (size_t i = 0; i < noise.size(); ++i)
        noise[i] = static_cast<uint8_t>(i * 2654435761u >> 13);
    {
        FileSizeLimit limit(64 * 1024);
        video::VideoFileWriter writer;
        std::string error;
        bool ok = writer.Open(w, error);
        for (int frame = 0; ok && frame < 20; ++frame)
            ok = writer.Write(noise.data(), 320 * 4);
        ok = writer.Finish() && ok;
        EXPECT_FALSE(ok);
    }
    EXPECT_EQ(ReadAll(old), "the old recording");
    EXPECT_EQ(dir.Names(), (std::vector<std::string>{"raf", "sweep.avi"}));

    // A recording that succeeds replaces it.
    video::VideoFileWriter writer;
    std::string error;
    ASSERT_TRUE(writer.Open(w, error)) << error;
    ASSERT_TRUE(writer.Write(noise.data(), 320 * 4));
    ASSERT_TRUE(writer.Finish());
    EXPECT_NE(ReadAll(old), "the old recording");
    EXPECT_EQ(dir.Names(), (std::vector<std::string>{"raf", "sweep.avi"}));
}

} // namespace
} // namespace orvan

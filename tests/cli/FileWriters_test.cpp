// Every writer that replaces a file the user or the desktop keeps: a link planted at the target
// or at a temporary name is replaced or left alone, never written through; the replaced file's
// permissions stay; a write that fails part-way keeps the previous file and leaves nothing behind.

#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include "calib/MarkerFile.h"
#include "cli/ScanSetup.h"
#include "core/BmpImage.h"
#include "session/SettingsCommands.h"
#include "shellext/DesktopRegistration.h"
#include "support/FileSizeLimit.h"
#include "support/RecordingReporter.h"
#include "support/TempFolder.h"

namespace orvan {
namespace {

namespace fs = std::filesystem;
using testing::FileSizeLimit;
using testing::RecordingReporter;
using testing::TempFolder;

struct Writer {
    const char* name;
    const char* oldTemporary;                        // another name beside the target to plant a link at
    std::function<fs::path(const fs::path&)> target; // the file written, inside the folder
    std::function<bool(const fs::path&)> write;      // writes it; true when done
};

MarkerSet SomeMarkers()
{
    MarkerSet m;
    m.MarkerLines[0] = {1, 2, 3, 4, 5, 6};
    return m;
}

Scanner ScanWithPoints()
{
    Scanner s;
    s.scan.FrameWidth = 4;
    s.scan.FrameHeight = 3;
    AllocateScanGrid(s.scan, 4 + GridMargin, 3 + GridMargin);
    for (int32_t x = 0; x < 4; ++x) {
        const size_t i = s.scan.grid.Index(x, 1);
        s.scan.grid.X[i] = x;
        s.scan.grid.Y[i] = 1;
        s.scan.grid.Z[i] = 10.5 + x;
    }
    return s;
}

std::vector<Writer> Writers()
{
    const auto& extension = shellext::kExtensions[0];
    return {
        {"marker file", ".partial", [](const fs::path& d) { return d / "a.mcf"; },
         [](const fs::path& d) {
             RecordingReporter r;
             return SaveMarkerFile(d / "a.mcf", 1, SomeMarkers(), r) == MarkerFileResult::Done;
         }},
        {"general settings", ".partial", [](const fs::path& d) { return d / "gsf"; },
         [](const fs::path& d) {
             Scanner s;
             SetDefaultGeneralSettings(s);
             RecordingReporter r;
             return SaveGeneralSettings(s, (d / "gsf").string(), r);
         }},
        {"BMP picture", ".partial", [](const fs::path& d) { return d / "p.bmp"; },
         [](const fs::path& d) { return WriteBmp24((d / "p.bmp").string(), Image(3, 2, 10, 20, 30)); }},
        {"point list", ".partial", [](const fs::path& d) { return d / "points.xyz"; },
         [](const fs::path& d) {
             std::string error;
             return cli::WriteCellPointsXyz(ScanWithPoints().scan, d / "points.xyz", error) == 4;
         }},
        {"desktop entry", ".part",
         [extension](const fs::path& d) {
             return fs::path(shellext::RegistrationFiles(extension, d.string())[1]);
         },
         [extension](const fs::path& d) {
             const auto yes = [](const std::string&) { return true; };
             return shellext::Register(extension, {d.string(), "/bin/true"}, yes) ==
                    shellext::RegistrationResult::Written;
         }},
    };
}

std::string ReadAll(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(FileWriters, PlantedLinksAreReplacedOrLeftAloneNeverWrittenThrough)
{
    for (const Writer& w : Writers()) {
        SCOPED_TRACE(w.name);
        TempFolder dir;
        const fs::path target = w.target(dir.path());
        fs::create_directories(target.parent_path());
        const std::string victim = dir.Write("victim", "precious");
        // At the target, at the earlier temporary name and at the writer's first temporary name.
        fs::create_symlink(victim, target);
        fs::create_symlink(victim, target.string() + w.oldTemporary);
        fs::create_symlink(victim, target.string() + ".~0.tmp");

        ASSERT_TRUE(w.write(dir.path()));
        EXPECT_EQ(ReadAll(victim), "precious");
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(target)));
        EXPECT_GT(fs::file_size(target), 8u);
        // The strangers' links at the temporary names are not ours to remove.
        EXPECT_TRUE(fs::is_symlink(target.string() + w.oldTemporary));
        EXPECT_TRUE(fs::is_symlink(target.string() + ".~0.tmp"));
    }
}

TEST(FileWriters, TheReplacedFileKeepsItsPermissions)
{
    for (const Writer& w : Writers()) {
        SCOPED_TRACE(w.name);
        TempFolder dir;
        const fs::path target = w.target(dir.path());
        fs::create_directories(target.parent_path());
        std::ofstream(target) << "old";
        const auto mode = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read;
        fs::permissions(target, mode, fs::perm_options::replace);

        ASSERT_TRUE(w.write(dir.path()));
        EXPECT_NE(ReadAll(target), "old");
        EXPECT_EQ(fs::status(target).permissions(), mode);
    }
}

TEST(FileWriters, AWriteThatFailsPartWayKeepsThePreviousFile)
{
    for (const Writer& w : Writers()) {
        SCOPED_TRACE(w.name);
        TempFolder dir;
        const fs::path target = w.target(dir.path());
        fs::create_directories(target.parent_path());
        std::ofstream(target) << "old";
        bool written = true;
        {
            FileSizeLimit limit(8);
            written = w.write(dir.path());
        }
        EXPECT_FALSE(written);
        EXPECT_EQ(ReadAll(target), "old");
        std::vector<std::string> left;
        for (const auto& e : fs::directory_iterator(target.parent_path()))
            left.push_back(e.path().filename().string());
        EXPECT_EQ(left, std::vector<std::string>{target.filename().string()});
    }
}

} // namespace
} // namespace orvan

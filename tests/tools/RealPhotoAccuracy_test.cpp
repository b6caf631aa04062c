// The colour finders on real photos of laser lines, with a hand-checked line beside each photo.
// The photos are not part of the project: the test reads the folder named by the environment
// variable ORVAN_LINE_PHOTOS and is skipped without it. It prints the figures per set of photos.
//
// Each photo NAME.jpg comes with NAME.line: a first line "SET SWEEP COLOUR" (SWEEP "vertical"
// for a line across the columns, a position per column, or "horizontal"; COLOUR "red", "green"
// or "blue"), then one line per column (row): "INDEX POSITION FLAG", where FLAG is 1 where the
// line is visible at POSITION, 0 where no line is, and 2 where the line is there but could not
// be checked (a diffuse or clipped stretch): positions there are counted neither way.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "acquire/LineFinder.h"
#include "core/JpegImage.h"
#include "session/FramePipeline.h"

namespace orvan::tools {
namespace {

struct Truth {
    std::string set;
    int32_t sweep = kSweepVertical;
    int32_t colour = kLaserRed;
    std::vector<double> position;
    std::vector<int32_t> flag;
};

bool ReadTruth(const std::string& path, Truth& truth)
{
    std::ifstream in(path);
    std::string sweep;
    std::string colour;
    if (!(in >> truth.set >> sweep >> colour))
        return false;
    truth.sweep = sweep == "horizontal" ? kSweepHorizontal : kSweepVertical;
    if (!ParseLaserColourOption(colour, truth.colour))
        return false;
    int32_t index = 0;
    std::string position;
    int32_t flag = 0;
    while (in >> index >> position >> flag) {
        truth.position.push_back(position == "nan" ? std::nan("") : std::stod(position));
        truth.flag.push_back(flag);
    }
    return true;
}

struct Figures {
    int64_t reported = 0; // positions reported outside the unchecked stretches
    int64_t false_ = 0;   // of those, more than 3 px from the line or where no line is
    int64_t visible = 0;  // columns (rows) where the line is visible
    int64_t kept = 0;     // of those, found within 1 px
    std::vector<double> errors;

    double Median()
    {
        if (errors.empty())
            return 0.0;
        const auto mid = errors.begin() + static_cast<std::ptrdiff_t>(errors.size() / 2);
        std::nth_element(errors.begin(), mid, errors.end());
        return *mid;
    }
};

void Measure(const Image& photo, const Truth& truth, int32_t finder, Figures& fig)
{
    Scanner s;
    s.scan.FrameWidth = photo.width;
    s.scan.FrameHeight = photo.height;
    AllocateScanGrid(s.scan, photo.width + GridMargin, photo.height + GridMargin);
    s.acquire.GridReady = true;
    s.acquire.SweepDirection = truth.sweep;
    s.acquire.IsolationLevel = 80;
    s.acquire.LineFinder = finder;
    s.acquire.LaserColour = truth.colour;
    const FrameView view{photo.bgra.data(), photo.width, photo.height, photo.width * 4};
    CopyAndSearchLaserLine(view, s.scan, s.acquire);
    const auto& profile = truth.sweep == kSweepVertical ? s.scan.grid.ColumnProfile : s.scan.grid.RowProfile;
    const size_t n = std::min(
        truth.flag.size(), static_cast<size_t>(truth.sweep == kSweepVertical ? photo.width : photo.height));
    for (size_t t = 0; t < n; ++t) {
        if (truth.flag[t] == 2)
            continue;
        const bool visible = truth.flag[t] == 1;
        const bool found = profile[t].LaserFound != 0;
        const double error = visible && found ? std::fabs(profile[t].LaserPos - truth.position[t]) : 0.0;
        fig.visible += visible ? 1 : 0;
        fig.reported += found ? 1 : 0;
        fig.false_ += found && (!visible || error > 3.0) ? 1 : 0;
        fig.kept += visible && found && error <= 1.0 ? 1 : 0;
        if (visible && found)
            fig.errors.push_back(error);
    }
}

TEST(RealPhotoAccuracy, TheColourFinderOnRealPhotosPerSet)
{
    const char* folder = std::getenv("ORVAN_LINE_PHOTOS");
    if (!folder || !*folder)
        GTEST_SKIP() << "ORVAN_LINE_PHOTOS names no folder of photos";
    std::vector<std::filesystem::path> photos;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().extension() == ".jpg")
            photos.push_back(entry.path());
    std::sort(photos.begin(), photos.end());
    std::map<std::string, Figures> perSet;
    for (const auto& path : photos) {
        Truth truth;
        auto linePath = path;
        linePath.replace_extension(".line");
        Image photo;
        if (!ReadTruth(linePath.string(), truth) || !ReadJpeg(path.string(), photo))
            continue;
        Figures one;
        Measure(photo, truth, kFinderLaserColour, one);
        std::printf(
            "  %-24s reported %5lld  false %5.2f %%  within 1 px %6.2f %%  median %.3f px\n",
            path.filename().string().c_str(), static_cast<long long>(one.reported),
            one.reported ? 100.0 * static_cast<double>(one.false_) / static_cast<double>(one.reported) : 0.0,
            one.visible ? 100.0 * static_cast<double>(one.kept) / static_cast<double>(one.visible) : 0.0,
            one.Median());
        Figures& set = perSet[truth.set];
        set.reported += one.reported;
        set.false_ += one.false_;
        set.visible += one.visible;
        set.kept += one.kept;
        set.errors.insert(set.errors.end(), one.errors.begin(), one.errors.end());
    }
    ASSERT_FALSE(perSet.empty()) << "no photo with its .line file in " << folder;
    for (auto& [name, fig] : perSet) {
        std::printf(
            "%-26s reported %5lld  false %5.2f %%  within 1 px %6.2f %%  median %.3f px\n", name.c_str(),
            static_cast<long long>(fig.reported),
            fig.reported ? 100.0 * static_cast<double>(fig.false_) / static_cast<double>(fig.reported) : 0.0,
            fig.visible ? 100.0 * static_cast<double>(fig.kept) / static_cast<double>(fig.visible) : 0.0,
            fig.Median());
    }
}

} // namespace
} // namespace orvan::tools

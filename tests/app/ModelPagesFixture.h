#pragma once
// The model pages' tests: a scanner with a small scan opened from a scan file, as "Open Scan"
// leaves it, and dialogs that answer with the paths a test gives.

#include <QComboBox>
#include <QString>

#include <cmath>
#include <deque>
#include <filesystem>
#include <string>

#include "app/AppContext.h"
#include "app/pages/ModelPageDialogs.h"
#include "session/ScanFileCommands.h"
#include "session/TextureCommands.h"
#include "support/RecordingReporter.h"
#include "support/TempFolder.h"
#include "surface/SurfaceFixture.h"

namespace orvan::testing {

class ScriptedModelDialogs : public ModelPageDialogs {
public:
    std::optional<std::string> OpenFile(const QString& title, const QString&, const QString&) override
    {
        return Next(title);
    }
    std::optional<std::string> SaveFile(const QString& title, const QString&) override { return Next(title); }

    std::deque<std::optional<std::string>> answers;
    std::vector<std::string> titles;

private:
    std::optional<std::string> Next(const QString& title)
    {
        titles.push_back(title.toStdString());
        if (answers.empty())
            return std::nullopt;
        std::optional<std::string> a = answers.front();
        answers.pop_front();
        return a;
    }
};

class NoSound : public SoundPlayer {
public:
    void PlayLooping(const std::vector<uint8_t>&) override {}
    void Stop() override {}
};

// A 120 x 96 frame holding a dome of points with short vertical gaps (which Patch fills) and a
// few single spikes, saved as "dome.osc" in a data folder of its own.
inline void WriteDomeScan(const std::string& path)
{
    Scanner s = MakeScanner(120, 96);
    for (int32_t y = 12; y < 84; ++y) {
        for (int32_t x = 14; x < 106; ++x) {
            if (x % 9 == 4 && y % 11 >= 3 && y % 11 <= 5)
                continue; // a gap of three cells down the column
            const double dx = (x - 60) / 46.0, dy = (y - 48) / 36.0;
            double z = 40.0 * (1.0 - dx * dx - dy * dy) - 10.0;
            if ((x * 7 + y * 3) % 97 == 0)
                z += 25.0; // a spike
            SetPoint(s.scan, x, y, z);
        }
    }
    RecordingReporter quiet;
    std::string error;
    if (!SaveScanOrModel(path, s, quiet, error))
        throw std::runtime_error(error);
}

struct OpenedScan {
    TempFolder folder;
    Scanner scanner;
    RecordingReporter reporter;
    NoSound sound;
    AppContext context{scanner, reporter, sound, {}, {}};
    std::string path = folder.File("dome.osc");

    OpenedScan()
    {
        std::filesystem::create_directories(folder.path() / "data");
        context.dataFolder = folder.Path() + "/";
        scanner.acquire.DataFolder = context.dataFolder;
        WriteDomeScan(path);
        std::string error;
        if (!LoadScanOrModel(path, scanner, reporter, error))
            throw std::runtime_error(error);
        // What "Open Scan" does after reading the file.
        RebuildTextureFromGrid(scanner, reporter);
        scanner.surfaceEdit.Clip = ResetClipLimits(scanner.scan.FrameWidth, scanner.scan.FrameHeight);
        scanner.video.controls.ApplyEnabled = true;
        scanner.acquire.GridReady = true;
        ++scanner.revisions.grid;
        reporter.status.clear();
    }
};

// Picks an item of a list as the user does: the list shows it and reports the choice.
inline void Choose(QComboBox* box, int index)
{
    box->setCurrentIndex(index);
    emit box->activated(index);
}

} // namespace orvan::testing

#pragma once
// Stand-ins for the update checker's window, boxes and launcher that record what they were told.

#include <ostream>
#include <string>
#include <vector>

#include "update/InstallerLauncher.h"
#include "update/MessageBoxes.h"
#include "update/ScoutView.h"

namespace orvan::update::testing {

struct Box {
    BoxKind kind;
    std::string text;
    bool operator==(const Box&) const = default;
};

class RecordingBoxes : public MessageBoxes {
public:
    void Show(BoxKind kind, const std::string& text) override { boxes.push_back({kind, text}); }
    std::vector<Box> boxes;
};

class RecordingView : public ScoutView {
public:
    void SetNotice(const std::string& text) override
    {
        notice = text;
        notices.push_back(text);
    }
    void SetRelease(const std::string& text) override { release = text; }
    void SetProgress(int percent) override
    {
        progress = percent;
        progress_steps.push_back(percent);
    }
    void ShowProgressBar() override { progress_bar_shown = true; }
    void Wait(int duration_ms) override { waits_ms.push_back(duration_ms); }
    void Close() override { ++closes; }
    bool CancelRequested() const override { return cancel; }

    std::string notice = "Notices";
    std::string release = "Application Package Release";
    std::vector<std::string> notices;
    int progress = -1;
    std::vector<int> progress_steps;
    bool progress_bar_shown = false;
    std::vector<int> waits_ms;
    int closes = 0;
    bool cancel = false;
};

class RecordingLauncher : public InstallerLauncher {
public:
    int Open(const std::string& path) override
    {
        opened.push_back(path);
        return result;
    }
    std::vector<std::string> opened;
    int result = 0;
};

inline std::ostream& operator<<(std::ostream& out, const Box& box)
{
    static const char* const kNames[] = {"error", "warning", "information", "plain"};
    return out << kNames[static_cast<int>(box.kind)] << " \"" << box.text << "\"";
}

} // namespace orvan::update::testing

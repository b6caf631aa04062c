#include "session/AlertSound.h"

#include <exception>
#include <filesystem>
#include <string_view>

#include "core/AtomicFileWriter.h"
#include "core/FileTextSource.h"

namespace orvan {
namespace {

// An alert sound is a few seconds of audio; anything larger is not one.
constexpr uint64_t kSoundFileMaxBytes = 64ull * 1024 * 1024;

bool ReadWholeFile(const std::string& path, std::vector<uint8_t>& bytes, std::string& error)
{
    FileTextSource file;
    if (!file.Open(path, kSoundFileMaxBytes)) {
        error = file.Error();
        return false;
    }
    bytes.resize(static_cast<size_t>(file.Size()));
    size_t done = 0;
    while (done < bytes.size()) {
        const size_t n = file.Read(reinterpret_cast<char*>(bytes.data() + done), bytes.size() - done);
        if (n == 0)
            break;
        done += n;
    }
    if (done != bytes.size() || !file.Error().empty()) {
        error = file.Error().empty() ? path + ": the file ended early" : file.Error();
        return false;
    }
    return true;
}

} // namespace

std::string CustomSoundPath(const std::string& dataFolder)
{
    std::string path = dataFolder;
    if (!path.empty() && path.back() != '/')
        path += '/';
    return path + "data/snr1";
}

void AlertSound::Start(const std::string& defaultPath, Reporter* reporter)
{
    const GeneralSettings& settings = scanner_.settings;
    if (playing_ || settings.SoundsMuted)
        return;
    const std::string path =
        settings.UseDefaultSound ? defaultPath : CustomSoundPath(scanner_.acquire.DataFolder);
    std::string error;
    if (!ReadWholeFile(path, wav_, error) || wav_.empty()) {
        wav_.clear();
        // Called for every frame while the angle is in band: say it once per file.
        if (reporter && unreadable_ != path)
            reporter->ShowStatus(StatusField::AppMessage, "Alert Sound Not Played: " + error);
        unreadable_ = path;
        return;
    }
    unreadable_.clear();
    player_.PlayLooping(wav_);
    playing_ = true;
}

void AlertSound::Stop()
{
    if (!playing_)
        return;
    player_.Stop();
    wav_.clear();
    wav_.shrink_to_fit();
    playing_ = false;
}

void AlertSound::ToggleMute()
{
    GeneralSettings& settings = scanner_.settings;
    if (!settings.SoundsMuted) {
        Stop();
        settings.SoundsMuted = true;
    } else {
        settings.SoundsMuted = false;
    }
    ++scanner_.revisions.page;
}

void AlertSound::LoadCustomSound(const std::string& chosenPath, Reporter& reporter)
{
    scanner_.settings.UseDefaultSound = false;
    ++scanner_.revisions.page;
    try {
        std::vector<uint8_t> bytes;
        std::string error;
        const std::string target = CustomSoundPath(scanner_.acquire.DataFolder);
        std::error_code ec;
        std::filesystem::create_directories(std::filesystem::path(target).parent_path(), ec);
        // A copy that cannot be made leaves the old custom sound whole and says nothing.
        if (!ReadWholeFile(chosenPath, bytes, error))
            return;
        AtomicFileWriter out(target);
        if (out.Open() &&
            out.Write(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size())))
            out.Commit();
    } catch (const std::exception&) {
        reporter.Tell(MessageKind::Error, kCustomSoundFailed);
    }
}

void AlertSound::SetDefaultSound()
{
    scanner_.settings.UseDefaultSound = true;
    ++scanner_.revisions.page;
}

} // namespace orvan

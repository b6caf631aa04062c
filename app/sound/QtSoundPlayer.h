#pragma once
// The alert sound through QtMultimedia: the WAV bytes are played from memory, looping, until
// Stop. Without an audio output (a machine without sound, the test platform) it stays silent
// and says nothing.

#include <memory>

#include <QObject>

#include "session/SoundPlayer.h"

class QAudioOutput;
class QBuffer;
class QMediaPlayer;

namespace orvan {

class QtSoundPlayer : public QObject, public SoundPlayer {
    Q_OBJECT
public:
    explicit QtSoundPlayer(QObject* parent = nullptr);
    ~QtSoundPlayer() override;

    void PlayLooping(const std::vector<uint8_t>& wav) override;
    void Stop() override;
    // True when there is an audio output to play on.
    static bool HasAudioOutput();

private:
    QMediaPlayer* player_ = nullptr;
    QAudioOutput* output_ = nullptr;
    QBuffer* buffer_ = nullptr;
};

} // namespace orvan

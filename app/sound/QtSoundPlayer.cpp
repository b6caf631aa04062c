/*
 * Plays alert WAV bytes in a loop from memory through QtMultimedia. The player and audio output
 * are made on the first play and reused; each play gets a new buffer, which Stop releases.
 */
#include "app/sound/QtSoundPlayer.h"

#include <QAudioDevice>
#include <QAudioOutput>
#include <QBuffer>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QUrl>

namespace orvan {

QtSoundPlayer::QtSoundPlayer(QObject* parent) : QObject(parent) {}

QtSoundPlayer::~QtSoundPlayer()
{
    Stop();
}

bool QtSoundPlayer::HasAudioOutput()
{
    return !QMediaDevices::audioOutputs().isEmpty();
}

void QtSoundPlayer::PlayLooping(const std::vector<uint8_t>& wav)
{
    // Any sound already playing stops first. Empty bytes or no audio output leave it silent.
    Stop();
    if (wav.empty() || !HasAudioOutput())
        return;
    if (player_ == nullptr) {
        player_ = new QMediaPlayer(this);
        output_ = new QAudioOutput(this);
        player_->setAudioOutput(output_);
        player_->setLoops(QMediaPlayer::Infinite);
    }
    // The caller keeps the bytes alive until Stop; the buffer reads them in place.
    buffer_ = new QBuffer(this);
    buffer_->setData(reinterpret_cast<const char*>(wav.data()), static_cast<qsizetype>(wav.size()));
    buffer_->open(QIODevice::ReadOnly);
    player_->setSourceDevice(buffer_, QUrl(QStringLiteral("alert.wav")));
    player_->play();
}

void QtSoundPlayer::Stop()
{
    if (player_ != nullptr) {
        player_->stop();
        // The player lets go of the buffer before the buffer's deferred deletion, so it never
        // reads a deleted device.
        player_->setSourceDevice(nullptr);
    }
    if (buffer_ != nullptr) {
        buffer_->deleteLater();
        buffer_ = nullptr;
    }
}

} // namespace orvan

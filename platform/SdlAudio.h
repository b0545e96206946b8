// SdlAudio: the real kit's sound on SDL_mixer. Files load on a worker
// thread; without an audio device sounds still load, time and end, silent.
#pragma once

#include <memory>
#include <string>

#include "platform/Audio.h"

// Why the first bytes of a sound file cannot be decoded ("" when they look
// right): music must be Ogg Vorbis (or Opus), effects WAV or Ogg.
std::string SoundHeaderProblem(const std::string& head, bool music);

class SdlAudio : public Audio {
public:
    SdlAudio();
    ~SdlAudio() override;

    bool Open(const KitConfig& config) override;
    void Close() override;

    int Load(const std::string& path) override;
    bool Ready(int handle) override;
    bool Failed(int handle) override;
    void Play(int handle, PlayMode mode) override;
    void Stop(int handle) override;
    bool Playing(int handle) override;
    void SetVolume(int handle, int volume) override;
    int Position(int handle) override;
    int Length(int handle) override;
    void Delete(int handle) override;

private:
    struct Impl;
    std::unique_ptr<Impl> impl;
};

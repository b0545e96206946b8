// NullAudio: silent sounds in the NullKit's slots; a sound is ready after
// the frames the kit asks, and one played once ends by the kit's clock.
#pragma once

#include "platform/Audio.h"

class NullKit;

class NullAudio : public Audio {
public:
    explicit NullAudio(NullKit& world) : k(world) {}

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

protected:
    NullKit& k;
};

// CSoundEffect: the effect player with its catalogue of named effects.
// Requests made during the update pass play in the same frame's draw pass,
// once each however often they were requested.
#pragma once

#include <string>
#include <vector>

#include "kernel/GameObject.h"

class CSoundEffect : public CDraw {
public:
    static constexpr int kDefaultVolume = 125;

    void Init() override;
    void Draw() override;
    void Finalize() override;

    void Request(const std::string& name);
    bool IsPlaying(const std::string& name) const;
    void SetVolume(int v) { volume = v; }

    struct Effect {
        int handle;
        std::string name;
        bool requested;
    };
    std::vector<Effect> effects;
    int volume = kDefaultVolume;
    int defaultVolume = kDefaultVolume;
};

CSoundEffect& SoundEffect();

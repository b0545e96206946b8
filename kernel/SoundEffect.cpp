/*
 * Loads a fixed table of sounds and plays them by name in two steps: Request only marks an entry,
 * and the next Draw starts it and clears the mark. The list is empty before Init and after
 * Finalize, so requests made then find nothing.
 */
#include "kernel/SoundEffect.h"

#include "kernel/KernelHooks.h"
#include "platform/Kit.h"

namespace {
const char* const kCatalogue[][2] = {
    {"Attack1", "data/SE/Attack1.wav"},
    {"Attack2", "data/SE/Attack2.wav"},
    {"Damage1", "data/SE/Damage1.wav"},
    {"Magic1", "data/SE/Magic1.wav"},
    {"Magic2", "data/SE/Magic2.wav"},
    {"LevelUp1", "data/SE/LevelUp1.wav"},
    {"GetMagic", "data/SE/GetMagic.wav"},
    {"HyperFire", "data/SE/Fire/HyperFire.wav"},
    {"FireBall", "data/SE/Fire/FireBall.wav"},
    {"FireWall", "data/SE/Fire/FireWall.wav"},
    {"SuperFire", "data/SE/Fire/SuperFire.wav"},
    {"Fire", "data/SE/Fire/Fire.wav"},
    {"LeafSword", "data/SE/Leaf/LeafSword.wav"},
    {"Leaf", "data/SE/Leaf/Leaf.wav"},
    {"LeafPoison", "data/SE/Leaf/LeafPoison.wav"},
    {"Trick", "data/SE/Leaf/Trick.wav"},
    {"Water", "data/SE/Water/Water.wav"},
    {"WaterGun", "data/SE/Water/WaterGun.wav"},
    {"Lightning", "data/SE/Normal/Lightning.wav"},
    {"Punch", "data/SE/Normal/Punch.wav"},
    {"Sealed", "data/SE/Normal/Sealed.wav"},
};
}  // namespace

void CSoundEffect::Init() {
    defaultVolume = kDefaultVolume;
    // A result of -1 selects the default of 125. A setting of 0 is kept as a volume of its own.
    int v = HookValue(Hooks().soundVolume, -1);
    volume = v == -1 ? defaultVolume : v;
    effects.clear();
    for (const auto& entry : kCatalogue) effects.push_back({kit().Audio().Load(entry[1]), entry[0], false});
}

void CSoundEffect::Draw() {
    for (Effect& e : effects) {
        if (!e.requested) continue;
        e.requested = false;
        // Set just before each start, so a SetVolume call reaches a sound the next time it is
        // started.
        kit().Audio().SetVolume(e.handle, volume);
        kit().Audio().Play(e.handle, PlayMode::Once);
    }
}

void CSoundEffect::Finalize() {
    for (const Effect& e : effects) kit().Audio().Delete(e.handle);
    effects.clear();
}

// Stops at the first match. An unknown name is ignored without an error.
void CSoundEffect::Request(const std::string& name) {
    for (Effect& e : effects)
        if (e.name == name) {
            e.requested = true;
            return;
        }
}

// Asks the audio kit, not the request mark: a sound requested but not yet drawn does not count as
// playing on that account. An unknown name gives false.
bool CSoundEffect::IsPlaying(const std::string& name) const {
    for (const Effect& e : effects)
        if (e.name == name) return kit().Audio().Playing(e.handle);
    return false;
}

CSoundEffect& SoundEffect() {
    static auto* se = new CSoundEffect();
    return *se;
}

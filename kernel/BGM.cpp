#include "kernel/BGM.h"

#include <algorithm>

#include "kernel/TaskList.h"
#include "kernel/KernelHooks.h"

namespace {
const char* const kCatalogue[][2] = {
    {"Kira-Kira Stars", "data/BGM/kirakirastars.ogg"},
    {"キラキラ", "data/BGM/kirakira.ogg"},
    {"family corn", "data/BGM/famicorn.ogg"},
    {"ねぇダーリン", "data/BGM/needarling.ogg"},
    {"Lord of War", "data/BGM/lordofwarf.ogg"},
    {"R-Wing", "data/BGM/rwing.ogg"},
    {"たんじょうびおめでとう", "data/BGM/tanjobiome.ogg"},
    {"famiconstant", "data/BGM/famiconstant.ogg"},
    {"famiconsmile", "data/BGM/famiconsmile.ogg"},
    {"famicomparison", "data/BGM/famicomparison.ogg"},
};
}  // namespace

void CBGM::Init() {
    defaultVolume = kDefaultVolume;
    int v = HookValue(Hooks().musicVolume, -1);
    volume = v == -1 ? defaultVolume : v;
    tracks.clear();
    for (const auto& entry : kCatalogue) tracks.push_back({kit().LoadSound(entry[1]), entry[0]});
    currentHandle = pendingHandle = 0;
    failedHandles.clear();
    frames = playFrame = 0;
}

void CBGM::Draw() {
    ++frames;
    if (pendingHandle == 0) return;
    if (pendingHandle != -1 && !kit().SoundReady(pendingHandle)) return;  // still loading
    currentHandle = pendingHandle;
    pendingHandle = 0;
    kit().SetSoundVolume(currentHandle, volume);
    kit().PlaySound(currentHandle, playType);
    if (currentHandle > 0 && !kit().SoundPlaying(currentHandle)) {
        // Loaded but silent: the file did not decode. Missing from now on.
        for (Track& t : tracks)
            if (t.handle == currentHandle) t.handle = -1;
        failedHandles.push_back(currentHandle);
        kit().DeleteSound(currentHandle);
        currentHandle = -1;
    }
}

void CBGM::Finalize() {
    Stop();
    for (const Track& t : tracks) kit().DeleteSound(t.handle);
    tracks.clear();
    currentHandle = pendingHandle = 0;
}

int CBGM::Play(PlayMode mode, const std::string& name) {
    for (Track& t : tracks) {
        if (t.name != name) continue;
        // A track known not to decode is a missing one.
        if (t.handle > 0 && kit().SoundReady(t.handle) && kit().SoundFailed(t.handle)) {
            kit().DeleteSound(t.handle);
            t.handle = -1;
        }
        Stop();
        playType = mode;
        pendingHandle = t.handle;
        playFrame = frames;
        return t.handle;
    }
    return 0;
}

void CBGM::Stop() {
    if (currentHandle > 0) kit().StopSound(currentHandle);
}

void CBGM::SetVolume(int v) {
    volume = v;
    if (currentHandle > 0) kit().SetSoundVolume(currentHandle, v);
}

int CBGM::Position(int handle) const {
    if (std::find(failedHandles.begin(), failedHandles.end(), handle) != failedHandles.end())
        return static_cast<int>((frames - playFrame) * 1000 / 60);
    return handle > 0 ? kit().SoundPosition(handle) : 0;
}

bool CBGM::IsPlaying(int handle) const { return handle > 0 && kit().SoundPlaying(handle); }

CBGM& BGM() {
    static auto* bgm = new CBGM();
    return *bgm;
}

const char* CTowerBGM::TrackFor(int level) {
    if (level >= 3) return "Lord of War";
    if (level == 2) return "ねぇダーリン";
    return "キラキラ";
}

void CTowerBGM::Init() {
    BGM().Stop();
    BGM().Play(PlayMode::Loop, TrackFor(level));
}

void CTowerBGM::Update() { MainTaskList().RemoveTask(this); }

/*
 * Plays one named track at a time, in two steps. Play stops the current track and only notes the
 * wanted handle as pending; Draw starts it in a later pass, once the file has loaded. Handles
 * above 0 are usable and -1 marks a missing track, while a pendingHandle of 0 means nothing is
 * queued. CTowerBGM uses this player to choose a track by level.
 */
#include "kernel/BGM.h"

#include <algorithm>

#include "kernel/KernelHooks.h"
#include "kernel/TaskList.h"

namespace {
// Name, then file. Play compares names exactly, so a name changed here must change in
// CTowerBGM::TrackFor and in other callers too.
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
    // Only -1 selects the default, so a saved volume of 0 stays 0.
    volume = v == -1 ? defaultVolume : v;
    tracks.clear();
    for (const auto& entry : kCatalogue) tracks.push_back({kit().Audio().Load(entry[1]), entry[0]});
    currentHandle = pendingHandle = 0;
    failedHandles.clear();
    frames = playFrame = 0;
}

void CBGM::Draw() {
    ++frames;
    if (pendingHandle == 0) return;
    // A missing track has nothing to wait for, so -1 passes and becomes current at once.
    if (pendingHandle != -1 && !kit().Audio().Ready(pendingHandle)) return;  // still loading
    currentHandle = pendingHandle;
    pendingHandle = 0;
    kit().Audio().SetVolume(currentHandle, volume);
    kit().Audio().Play(currentHandle, playType);
    if (currentHandle > 0 && !kit().Audio().Playing(currentHandle)) {
        // Loaded but silent: the file did not decode. Missing from now on.
        for (Track& t : tracks)
            if (t.handle == currentHandle) t.handle = -1;
        // Callers may still hold the handle that Play returned, so it is remembered here for
        // Position after the audio itself is deleted.
        failedHandles.push_back(currentHandle);
        kit().Audio().Delete(currentHandle);
        currentHandle = -1;
    }
}

void CBGM::Finalize() {
    Stop();
    for (const Track& t : tracks) kit().Audio().Delete(t.handle);
    tracks.clear();
    currentHandle = pendingHandle = 0;
}

int CBGM::Play(PlayMode mode, const std::string& name) {
    for (Track& t : tracks) {
        if (t.name != name) continue;
        // A track known not to decode is a missing one.
        if (t.handle > 0 && kit().Audio().Ready(t.handle) && kit().Audio().Failed(t.handle)) {
            kit().Audio().Delete(t.handle);
            t.handle = -1;
        }
        Stop();
        playType = mode;
        pendingHandle = t.handle;
        // The starting point for Position when the track turns out not to decode.
        playFrame = frames;
        return t.handle;
    }
    return 0;
}

void CBGM::Stop() {
    // A track still queued in pendingHandle is not cancelled by this.
    if (currentHandle > 0) kit().Audio().Stop(currentHandle);
}

void CBGM::SetVolume(int v) {
    volume = v;
    if (currentHandle > 0) kit().Audio().SetVolume(currentHandle, v);
}

int CBGM::Position(int handle) const {
    // Counts at 60 frames a second: 90 draw passes after Play give 1500 ms. playFrame belongs to
    // the latest Play, whichever handle is asked about.
    if (std::find(failedHandles.begin(), failedHandles.end(), handle) != failedHandles.end())
        return static_cast<int>((frames - playFrame) * 1000 / 60);
    return handle > 0 ? kit().Audio().Position(handle) : 0;
}

bool CBGM::IsPlaying(int handle) const { return handle > 0 && kit().Audio().Playing(handle); }

CBGM& BGM() {
    static auto* bgm = new CBGM();
    return *bgm;
}

// Level 3 and above share one track, and so do level 1 and below.
const char* CTowerBGM::TrackFor(int level) {
    if (level >= 3) return "Lord of War";
    if (level == 2) return "ねぇダーリン";
    return "キラキラ";
}

void CTowerBGM::Init() {
    BGM().Stop();
    BGM().Play(PlayMode::Loop, TrackFor(level));
}

// Init has already done the work, so the first update ends the task.
void CTowerBGM::Update() { MainTaskList().RemoveTask(this); }

/*
 * Keeps each sound as a slot in the kit and plays nothing. Presented frames decide when a loaded
 * sound is ready, while the kit's clock decides when one played once is over. Play does nothing
 * until the sound is ready and its path decodes; a handle without a slot gets a plain default,
 * except that Failed answers true.
 */
#include "platform/NullAudio.h"

#include "platform/DataFiles.h"
#include "platform/NullKit.h"

int NullAudio::Load(const std::string& path) {
    if (!datafiles::Exists(path)) return -1;
    int handle = k.nextHandle++;
    k.sounds[handle].path = path;
    // With soundLoadFrames 2 and 10 frames presented, the sound is ready at frame 12; with 0 it is
    // ready at once.
    k.sounds[handle].readyAtFrame = k.presented + k.soundLoadFrames;
    return handle;
}

bool NullAudio::Ready(int handle) {
    auto it = k.sounds.find(handle);
    return it != k.sounds.end() && k.presented >= it->second.readyAtFrame;
}

bool NullAudio::Failed(int handle) {
    auto it = k.sounds.find(handle);
    return it == k.sounds.end() || k.undecodable.count(it->second.path) > 0;
}

void NullAudio::Play(int handle, PlayMode mode) {
    auto it = k.sounds.find(handle);
    if (it == k.sounds.end() || k.presented < it->second.readyAtFrame || k.undecodable.count(it->second.path)) return;
    it->second.playing = true;
    it->second.mode = mode;
    it->second.startedAt = k.clock;
    ++it->second.plays;
}

void NullAudio::Stop(int handle) {
    auto it = k.sounds.find(handle);
    if (it != k.sounds.end()) it->second.playing = false;
}

bool NullAudio::Playing(int handle) {
    auto it = k.sounds.find(handle);
    if (it == k.sounds.end() || !it->second.playing) return false;
    // The end is noticed only when asked: with a length of 500 ms and a start at 1000, the sound
    // still plays at 1499 and is over at 1500.
    if (it->second.mode == PlayMode::Once && k.clock - it->second.startedAt >= k.soundLengthMs)
        it->second.playing = false;
    return it->second.playing;
}

void NullAudio::SetVolume(int handle, int volume) {
    auto it = k.sounds.find(handle);
    if (it != k.sounds.end()) it->second.volume = volume;
}

int NullAudio::Position(int handle) {
    auto it = k.sounds.find(handle);
    if (it == k.sounds.end() || !it->second.playing) return 0;
    return k.clock - it->second.startedAt;
}

int NullAudio::Length(int handle) { return k.sounds.count(handle) ? k.soundLengthMs : 0; }

void NullAudio::Delete(int handle) { k.sounds.erase(handle); }

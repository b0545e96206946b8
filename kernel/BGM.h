// CBGM: the music player with its catalogue of named tracks. Game code asks
// for a track by name; the track starts in the next draw pass once loaded.
#pragma once

#include <string>
#include <vector>

#include "kernel/GameObject.h"
#include "platform/Kit.h"

class CBGM : public CDraw {
public:
    static constexpr int kDefaultVolume = 125;

    void Init() override;      // loads the whole catalogue
    void Draw() override;      // starts the pending track
    void Finalize() override;  // releases every track

    // Stops the current music and queues the named track; returns its
    // handle (-1 when its file failed to load), or 0 for an unknown name.
    int Play(PlayMode mode, const std::string& name);
    void Stop();
    void SetVolume(int v);
    // Milliseconds. A track that loaded but would not start (its file does not
    // decode) counts on the frames since its Play instead, as it would have played.
    int Position(int handle) const;
    bool IsPlaying(int handle) const;

    struct Track {
        int handle;
        std::string name;
    };
    std::vector<Track> tracks;
    int currentHandle = 0;
    int pendingHandle = 0;
    PlayMode playType = PlayMode::Loop;
    int volume = kDefaultVolume;
    int defaultVolume = kDefaultVolume;
    // Handles that would not start: their tracks hold -1 from then on.
    std::vector<int> failedHandles;
    long frames = 0;     // draw passes so far
    long playFrame = 0;  // the draw pass of the last Play
};

CBGM& BGM();

// One-frame task that picks the tower music from the heroine's level.
class CTowerBGM : public CGameObject {
public:
    explicit CTowerBGM(int level) : level(level) {}
    void Init() override;
    void Update() override;
    // The track of a level: "キラキラ", "ねぇダーリン" or "Lord of War".
    static const char* TrackFor(int level);
    int level;
};

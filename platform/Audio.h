// Audio: music and sound effects. Loading is asynchronous; Ready tells when
// a handle can play.
#pragma once

#include <string>

#include "platform/KitPart.h"

// How a sound is started: looped or played once.
enum class PlayMode { Once = 1, Loop = 3 };

class Audio : public KitPart {
public:
    virtual int Load(const std::string& path) = 0;
    virtual bool Ready(int handle) = 0;
    // True once a load has ended without a playable sound (the file did not
    // decode), and for handles that are no sound at all: such a handle is
    // ready and plays nothing.
    virtual bool Failed(int handle) = 0;
    virtual void Play(int handle, PlayMode mode) = 0;
    virtual void Stop(int handle) = 0;
    virtual bool Playing(int handle) = 0;
    virtual void SetVolume(int handle, int volume) = 0;  // 0..255, more is full
    virtual int Position(int handle) = 0;                // milliseconds
    virtual int Length(int handle) = 0;                  // milliseconds; 0 when unknown
    virtual void Delete(int handle) = 0;
};

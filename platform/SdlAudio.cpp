/*
 * Plays sound effects and one music stream through SDL_mixer, known to the game by integer
 * handles. Load checks that the file exists, gives out a handle and queues the sound; a worker
 * thread then reads, checks and decodes it and publishes the result under the mutex (in a web page
 * Load does this itself). The playback calls look the handle up first and then take the mutex.
 * Without an audio device the same calls keep their state, timed by SDL's clock. Open must come
 * before loading, and Close stops the worker before it frees the sounds and shuts the mixer.
 */
#include "platform/SdlAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <thread>

#include "platform/DataFiles.h"
#include "platform/SdlWindow.h"

namespace {

struct MixDeleter {
    void operator()(Mix_Chunk* p) const { Mix_FreeChunk(p); }
    void operator()(Mix_Music* p) const { Mix_FreeMusic(p); }
};
template <class T>
using MixPtr = std::unique_ptr<T, MixDeleter>;

// Length of an Ogg Vorbis stream in milliseconds, from its headers; 0 if unknown.
int OggLengthMs(const std::string& b) {
    // The little-endian rate lies 12 bytes into the identification packet. The last page's granule
    // position, 6 bytes into that page, is the count of samples up to the stream's end: 88200 at a
    // rate of 44100 gives 2000 ms.
    size_t id = b.find("\x01vorbis");
    size_t last = b.rfind("OggS");
    if (id == std::string::npos || last == std::string::npos || id + 16 > b.size() || last + 14 > b.size()) return 0;
    auto u8 = [&](size_t i) { return static_cast<uint64_t>(static_cast<unsigned char>(b[i])); };
    uint64_t rate = u8(id + 12) | u8(id + 13) << 8 | u8(id + 14) << 16 | u8(id + 15) << 24;
    uint64_t granule = 0;
    for (int i = 7; i >= 0; --i) granule = granule << 8 | u8(last + 6 + static_cast<size_t>(i));
    return rate ? static_cast<int>(granule * 1000 / rate) : 0;
}

// Bytes of a sound file's start checked before it goes to the decoder.
constexpr size_t kSoundHeadBytes = 4096;
// Music that stops or starts ramps over this long: no step at the cut.
constexpr int kMusicFadeMs = 30;

// A new track waits for the old one's fade (SDL_mixer would otherwise
// wait in steps of 100 ms).
void WaitForMusicFade() {
#ifdef __EMSCRIPTEN__
    // The page's sound runs between frames: a fade cannot end while this waits.
    if (Mix_FadingMusic() == MIX_FADING_OUT) Mix_HaltMusic();
#else
    // The wait is capped at 120 ms, four fades long, so a device that has stopped pulling sound
    // cannot hang the caller; a fade still unfinished then is cut.
    Uint32 start = SDL_GetTicks();
    while (Mix_PlayingMusic() && Mix_FadingMusic() == MIX_FADING_OUT && SDL_GetTicks() - start < 4 * kMusicFadeMs)
        SDL_Delay(2);
    if (Mix_FadingMusic() == MIX_FADING_OUT) Mix_HaltMusic();
#endif
}

}  // namespace

// Returns why the file's first bytes cannot be a playable sound, or an empty string when nothing
// speaks against them. Ogg data passes for effects too; the music flag only rules out WAV. Each
// size check comes before the reads it covers, as the lambdas index without checking.
std::string SoundHeaderProblem(const std::string& b, bool music) {
    auto u8 = [&](size_t i) { return static_cast<uint32_t>(static_cast<unsigned char>(b[i])); };
    auto u16 = [&](size_t i) { return u8(i) | u8(i + 1) << 8; };
    auto u32 = [&](size_t i) { return u16(i) | u16(i + 2) << 16; };
    if (b.empty()) return "empty file";
    if (b.compare(0, 4, "OggS") == 0) {
        // The first page's first packet is the codec's identification header.
        if (b.size() < 27 || b.size() < 27 + u8(26)) return "Ogg page cut short";
        if (u8(4) != 0 || (u8(5) & 2) == 0) return "not the start of an Ogg stream";
        // The page header is 27 bytes plus a segment table whose length is in byte 26; the packet
        // follows the table.
        size_t at = 27 + u8(26);
        if (b.compare(at, 8, "OpusHead") == 0) return {};
        if (b.size() < at + 30 || b.compare(at, 7, "\x01vorbis") != 0) return "no Vorbis header";
        uint32_t channels = u8(at + 11), rate = u32(at + 12), sizes = u8(at + 28);
        // The two nibbles are powers of two for the block sizes: 0xB8 gives small 8 and large 11,
        // so 256 and 2048 samples.
        uint32_t small = sizes & 15, large = sizes >> 4;
        if (u32(at + 7) != 0 || channels == 0 || rate == 0 || small < 6 || large > 13 || small > large ||
            (u8(at + 29) & 1) == 0)
            return "damaged Vorbis header";
        return {};
    }
    if (music) return "not an Ogg file";
    if (b.size() < 12 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 4, "WAVE") != 0) return "not a WAV or Ogg file";
    for (size_t at = 12; at + 8 <= b.size();) {
        uint32_t size = u32(at + 4);
        if (b.compare(at, 4, "fmt ") == 0) {
            if (size < 16 || at + 24 > b.size()) return "WAV format cut short";
            if (u16(at + 10) == 0 || u32(at + 12) == 0) return "WAV format without channels or rate";
            return {};
        }
        // Chunks are padded to an even length: one at 12 with size 27 takes 8 + 27 + 1 bytes, so
        // the next starts at 48.
        at += 8 + static_cast<size_t>(size) + (size & 1);
    }
    return {};  // no format within the head: the decoder will tell
}

// The mutex guards the map, the queue, the stop flag and the fields of a listed sound that change.
// A sound's path and isMusic are set before it is shared, so the worker reads them without
// locking.
struct SdlAudio::Impl {
    enum class SoundState { Loading, Ready, Failed };
    struct Sound {
        std::string path;
        bool isMusic = false;
        SoundState state = SoundState::Loading;
        // Held by pointer so that the string keeps its address when ownership moves here from the
        // loader. Declared before music, it is destroyed after it, so the decoder never outlives
        // the bytes it reads.
        std::unique_ptr<std::string> bytes;  // music streams from these
        MixPtr<Mix_Chunk> chunk;
        MixPtr<Mix_Music> music;
        int lengthMs = 0;
        int volume = 255;
        int channel = -1;
        int startedAt = 0;
        PlayMode mode = PlayMode::Once;
        bool playing = false;  // as far as the game asked
    };

    bool subsystemUp = false;  // SDL's audio and the mixer's decoders
    bool audioUp = false;      // the device is open
    int nextHandle = 1;

    // Sounds load on a worker thread; the mutex guards the map's slots.
    std::mutex soundMutex;
    // Shared ownership lets a sound erased from the map live on while the worker or a playback
    // call still uses it.
    std::map<int, std::shared_ptr<Sound>> sounds;
    std::deque<std::shared_ptr<Sound>> loadQueue;
    std::condition_variable loadWake;
    std::thread loader;
    bool stopLoader = false;
    // The mixer has a single music stream; this is the handle last started on it, or -1 after that
    // music was stopped.
    int currentMusic = -1;

    void LoaderLoop() {
        for (;;) {
            std::shared_ptr<Sound> s;
            {
                std::unique_lock<std::mutex> lock(soundMutex);
                loadWake.wait(lock, [&] { return stopLoader || !loadQueue.empty(); });
                // Stopping wins over a filled queue: sounds still waiting are not decoded, and
                // Close clears them.
                if (stopLoader) return;
                s = loadQueue.front();
                loadQueue.pop_front();
            }
            // Runs with the mutex released, so playback calls do not wait for reading and
            // decoding.
            LoadSound(*s);
        }
    }

    // Reads and decodes one sound; its slot is filled under the mutex.
    void LoadSound(Sound& s) {
        auto owned = std::make_unique<std::string>();
        std::string& bytes = *owned;
        MixPtr<Mix_Chunk> chunk;
        MixPtr<Mix_Music> music;
        int length = 0;
        std::string why;
        if (!datafiles::Read(s.path, bytes))
            why = "unreadable";
        else
            why = SoundHeaderProblem(bytes.substr(0, kSoundHeadBytes), s.isMusic);
        if (why.empty() && s.isMusic) {
            length = OggLengthMs(bytes);
            if (audioUp) {
                // SDL does not copy this memory. The final 1 makes the mixer free the SDL_RWops,
                // not the bytes, which must stay as long as the music.
                music.reset(Mix_LoadMUS_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1));
                if (!music)
                    why = Mix_GetError();
                else if (Mix_MusicDuration(music.get()) > 0)
                    length = static_cast<int>(Mix_MusicDuration(music.get()) * 1000);
            }
        } else if (why.empty()) {
            // Without a device nothing is decoded, so an effect counts as 300 ms long.
            length = 300;
            if (audioUp) {
                chunk.reset(Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1));
                if (!chunk)
                    why = Mix_GetError();
                else
                    length = static_cast<int>(chunk->alen / 4 * 1000 / 44100);
            }
            // The chunk holds its own decoded samples, so the file's bytes can go.
            owned.reset();
        }
        // A sound that does not decode plays nothing, however it is asked.
        SoundState result = why.empty() ? SoundState::Ready : SoundState::Failed;
        if (result == SoundState::Failed) {
            length = 0;
            owned.reset();
            datafiles::ReportOnce("cannot decode sound " + s.path + ": " + why, "sound " + LowerCase(s.path));
        }
        std::lock_guard<std::mutex> lock(soundMutex);
        s.bytes = std::move(owned);
        s.chunk = std::move(chunk);
        s.music = std::move(music);
        s.lengthMs = length;
        s.state = result;
    }

    // Takes the mutex itself, and std::mutex is not recursive: callers must look up the sound
    // before they lock.
    std::shared_ptr<Sound> FindSound(int handle) {
        std::lock_guard<std::mutex> lock(soundMutex);
        auto it = sounds.find(handle);
        return it == sounds.end() ? nullptr : it->second;
    }

    // Maps the game's 0..255 to the mixer's 0..128, rounding down: 100 becomes 50. Values outside
    // the range are clamped here, not where they are stored.
    static int MixerVolume(int volume) { return std::clamp(volume, 0, 255) * MIX_MAX_VOLUME / 255; }

    // Sounds are timed by SDL's milliseconds, the clock the real kit's Clock reads.
    int Ticks() const { return static_cast<int>(SDL_GetTicks()); }
};

SdlAudio::SdlAudio() : impl(std::make_unique<Impl>()) {}

SdlAudio::~SdlAudio() { Close(); }

// Returns true even when no device opens; the game then runs silently.
bool SdlAudio::Open(const KitConfig&) {
    Impl& m = *impl;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
        m.subsystemUp = true;
        Mix_Init(MIX_INIT_OGG);
        m.audioUp = Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) == 0;
        if (m.audioUp) Mix_AllocateChannels(32);
    }
    if (!m.audioUp) datafiles::ReportOnce(std::string("no sound: cannot open the audio device: ") + SDL_GetError());
    m.stopLoader = false;
#ifndef __EMSCRIPTEN__
    // Started only once audioUp is settled, because the worker reads that flag without the mutex.
    m.loader = std::thread([&m] { m.LoaderLoop(); });
#endif
    return true;
}

void SdlAudio::Close() {
    Impl& m = *impl;
    if (m.loader.joinable()) {
        {
            // Set under the mutex, so the worker cannot miss the wake-up between testing the flag
            // and going to sleep.
            std::lock_guard<std::mutex> lock(m.soundMutex);
            m.stopLoader = true;
        }
        m.loadWake.notify_all();
        m.loader.join();
    }
    if (m.audioUp) {
        Mix_HaltMusic();
        Mix_HaltChannel(-1);
    }
    // With the worker joined, no lock is needed. The chunks and music are freed here, before the
    // mixer that made them closes.
    m.sounds.clear();
    m.loadQueue.clear();
    m.currentMusic = -1;
    if (m.audioUp) Mix_CloseAudio();
    m.audioUp = false;
    if (m.subsystemUp) {
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        m.subsystemUp = false;
    }
}

int SdlAudio::Load(const std::string& path) {
    Impl& m = *impl;
    auto s = std::make_shared<Impl::Sound>();
    s->path = path;
    std::string lower = LowerCase(path);
    // The extension alone, in either case, decides between the streamed music path and the decoded
    // effect path.
    s->isMusic = lower.size() >= 4 && lower.compare(lower.size() - 4, 4, ".ogg") == 0;
    // A missing file is known at once: no handle. Whether it decodes is known
    // once loaded (reading a header here would cost its decryption twice).
    if (!datafiles::Exists(path)) return -1;
#ifdef __EMSCRIPTEN__
    // No threads in the page: the sound loads here, before it is listed.
    m.LoadSound(*s);
#endif
    std::lock_guard<std::mutex> lock(m.soundMutex);
    int handle = m.nextHandle++;
    m.sounds[handle] = s;
#ifndef __EMSCRIPTEN__
    m.loadQueue.push_back(s);
    m.loadWake.notify_one();
#endif
    return handle;
}

// True once loading has ended, even in failure. An unknown handle, such as the -1 from Load, is
// never ready but counts as failed, so a waiting loop must ask Failed too.
bool SdlAudio::Ready(int handle) {
    auto s = impl->FindSound(handle);
    std::lock_guard<std::mutex> lock(impl->soundMutex);
    return s && s->state != Impl::SoundState::Loading;
}

bool SdlAudio::Failed(int handle) {
    auto s = impl->FindSound(handle);
    std::lock_guard<std::mutex> lock(impl->soundMutex);
    return !s || s->state == Impl::SoundState::Failed;
}

// A request for a sound that is still loading is dropped, not remembered: the caller has to wait
// for Ready.
void SdlAudio::Play(int handle, PlayMode mode) {
    Impl& m = *impl;
    auto s = m.FindSound(handle);
    if (!s) return;
    std::lock_guard<std::mutex> lock(m.soundMutex);
    if (s->state != Impl::SoundState::Ready) return;
    s->mode = mode;
    s->playing = true;
    s->startedAt = m.Ticks();
    if (s->isMusic) {
        m.currentMusic = handle;
        if (m.audioUp && s->music) {
            WaitForMusicFade();
            Mix_VolumeMusic(Impl::MixerVolume(s->volume));
            Mix_FadeInMusic(s->music.get(), mode == PlayMode::Loop ? -1 : 1, kMusicFadeMs);
        }
    } else if (m.audioUp && s->chunk) {
        // The mixer may have given this channel to another sound since, so it is halted only if it
        // still holds this chunk.
        if (s->channel >= 0 && Mix_GetChunk(s->channel) == s->chunk.get()) Mix_HaltChannel(s->channel);
        Mix_VolumeChunk(s->chunk.get(), Impl::MixerVolume(s->volume));
        // The result is -1 when no channel is free, which Playing then reports as not playing.
        s->channel = Mix_PlayChannel(-1, s->chunk.get(), mode == PlayMode::Loop ? -1 : 0);
    }
}

void SdlAudio::Stop(int handle) {
    Impl& m = *impl;
    auto s = m.FindSound(handle);
    if (!s) return;
    std::lock_guard<std::mutex> lock(m.soundMutex);
    s->playing = false;
    if (s->isMusic) {
        if (m.currentMusic == handle) {
            // The fade runs on after this returns, while Playing already answers false.
            if (m.audioUp) Mix_FadeOutMusic(kMusicFadeMs);
            m.currentMusic = -1;
        }
    } else if (m.audioUp && s->channel >= 0 && Mix_GetChunk(s->channel) == s->chunk.get()) {
        Mix_HaltChannel(s->channel);
    }
}

// Asks the mixer where it can, else the clock: a silent 300 ms effect started at tick 1000 ends at
// 1300. The answer is stored, so a sound found finished stays so until the next Play.
bool SdlAudio::Playing(int handle) {
    Impl& m = *impl;
    auto s = m.FindSound(handle);
    if (!s) return false;
    std::lock_guard<std::mutex> lock(m.soundMutex);
    if (!s->playing) return false;
    if (s->isMusic) {
        if (m.currentMusic != handle) return s->playing = false;
        if (m.audioUp && s->music) return s->playing = Mix_PlayingMusic() != 0;
    } else if (m.audioUp && s->chunk) {
        return s->playing = s->channel >= 0 && Mix_Playing(s->channel) && Mix_GetChunk(s->channel) == s->chunk.get();
    }
    // Silent: a sound played once lasts as long as its file.
    if (s->mode == PlayMode::Once && m.Ticks() - s->startedAt >= s->lengthMs) s->playing = false;
    return s->playing;
}

void SdlAudio::SetVolume(int handle, int volume) {
    Impl& m = *impl;
    auto s = m.FindSound(handle);
    if (!s) return;
    std::lock_guard<std::mutex> lock(m.soundMutex);
    // Kept even while the sound is loading or silent, as Play applies it at the start.
    s->volume = volume;
    if (!m.audioUp) return;
    // Music volume belongs to the stream, so a track that is not current must not change it.
    if (s->isMusic && m.currentMusic == handle) Mix_VolumeMusic(Impl::MixerVolume(volume));
    if (!s->isMusic && s->chunk) Mix_VolumeChunk(s->chunk.get(), Impl::MixerVolume(volume));
}

int SdlAudio::Position(int handle) {
    Impl& m = *impl;
    auto s = m.FindSound(handle);
    if (!s) return 0;
    std::lock_guard<std::mutex> lock(m.soundMutex);
    if (!s->playing) return 0;
    if (s->isMusic && m.audioUp && s->music && m.currentMusic == handle) {
        double pos = Mix_GetMusicPosition(s->music.get());
        // A negative position means the decoder cannot tell; the clock below answers instead.
        if (pos >= 0) return static_cast<int>(pos * 1000);
    }
    int pos = m.Ticks() - s->startedAt;
    // With a length of 2000 ms, 4500 ms after the start gives 500. The length test also avoids
    // dividing by zero.
    if (s->mode == PlayMode::Loop && s->lengthMs > 0) pos %= s->lengthMs;
    return pos;
}

// Gives 0 while the sound is loading, after a failure and for an unknown handle.
int SdlAudio::Length(int handle) {
    auto s = impl->FindSound(handle);
    if (!s) return 0;
    std::lock_guard<std::mutex> lock(impl->soundMutex);
    return s->lengthMs;
}

// Stop and FindSound lock for themselves, so both come before the lock here.
void SdlAudio::Delete(int handle) {
    Stop(handle);
    if (auto s = impl->FindSound(handle); s && s->isMusic && impl->audioUp) WaitForMusicFade();  // freed after its fade
    std::lock_guard<std::mutex> lock(impl->soundMutex);
    // A sound still loading is dropped once its loader lets go of it.
    impl->sounds.erase(handle);
}

#include "platform/SdlKit.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <deque>
#include <map>
#include <mutex>
#include <random>
#include <set>
#include <thread>
#include <unordered_map>

#include "platform/Cp932.h"
#include "platform/DataFiles.h"
#include "platform/PngFile.h"

namespace {

struct SdlDeleter {
    void operator()(SDL_Window* p) const { SDL_DestroyWindow(p); }
    void operator()(SDL_Renderer* p) const { SDL_DestroyRenderer(p); }
    void operator()(SDL_Texture* p) const { SDL_DestroyTexture(p); }
    void operator()(SDL_Surface* p) const { SDL_FreeSurface(p); }
    void operator()(TTF_Font* p) const { TTF_CloseFont(p); }
    void operator()(Mix_Chunk* p) const { Mix_FreeChunk(p); }
    void operator()(Mix_Music* p) const { Mix_FreeMusic(p); }
};
template <class T>
using SdlPtr = std::unique_ptr<T, SdlDeleter>;

constexpr int kTextCacheFrames = 120;  // unused texts are dropped after this many frames

// Length of an Ogg Vorbis stream in milliseconds, from its headers; 0 if unknown.
int OggLengthMs(const std::string& b) {
    size_t id = b.find("\x01vorbis");
    size_t last = b.rfind("OggS");
    if (id == std::string::npos || last == std::string::npos || id + 16 > b.size() || last + 14 > b.size())
        return 0;
    auto u8 = [&](size_t i) { return static_cast<uint64_t>(static_cast<unsigned char>(b[i])); };
    uint64_t rate = u8(id + 12) | u8(id + 13) << 8 | u8(id + 14) << 16 | u8(id + 15) << 24;
    uint64_t granule = 0;
    for (int i = 7; i >= 0; --i) granule = granule << 8 | u8(last + 6 + static_cast<size_t>(i));
    return rate ? static_cast<int>(granule * 1000 / rate) : 0;
}

// Bytes of a sound file's start checked before it goes to the decoder.
constexpr size_t kSoundHeadBytes = 4096;

std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

}  // namespace

FrameLayout LayoutFrame(int outW, int outH, int logicalW, int logicalH) {
    if (outW <= 0 || outH <= 0 || logicalW <= 0 || logicalH <= 0) return {0, 0, 0, 0, false};
    int64_t w, h;
    bool whole;
    if (static_cast<int64_t>(outW) * logicalH <= static_cast<int64_t>(outH) * logicalW) {
        w = outW;  // the width limits the scale
        h = static_cast<int64_t>(logicalH) * outW / logicalW;
        whole = outW % logicalW == 0;
    } else {
        h = outH;
        w = static_cast<int64_t>(logicalW) * outH / logicalH;
        whole = outH % logicalH == 0;
    }
    return {static_cast<int>((outW - w) / 2), static_cast<int>((outH - h) / 2), static_cast<int>(w),
            static_cast<int>(h), whole};
}

std::string InvisibleVideoDriver(const std::string& driver, const std::string& requested,
                                 const std::string& display, const std::string& waylandDisplay) {
    std::string name = Lower(driver);
    if (name != "offscreen" && name != "dummy") return {};
    std::string asked = "," + Lower(requested) + ",";
    if (asked.find("," + name + ",") != std::string::npos) return {};
    if (display.empty() && waylandDisplay.empty()) return "no display (DISPLAY and WAYLAND_DISPLAY unset)";
    std::string tried = !display.empty() ? "DISPLAY=" + display : "";
    if (!waylandDisplay.empty()) tried += (tried.empty() ? "" : ", ") + ("WAYLAND_DISPLAY=" + waylandDisplay);
    return "no display could be opened (" + tried + "); SDL fell back to its " + name + " driver";
}

std::string SoundHeaderProblem(const std::string& b, bool music) {
    auto u8 = [&](size_t i) { return static_cast<uint32_t>(static_cast<unsigned char>(b[i])); };
    auto u16 = [&](size_t i) { return u8(i) | u8(i + 1) << 8; };
    auto u32 = [&](size_t i) { return u16(i) | u16(i + 2) << 16; };
    if (b.empty()) return "empty file";
    if (b.compare(0, 4, "OggS") == 0) {
        // The first page's first packet is the codec's identification header.
        if (b.size() < 27 || b.size() < 27 + u8(26)) return "Ogg page cut short";
        if (u8(4) != 0 || (u8(5) & 2) == 0) return "not the start of an Ogg stream";
        size_t at = 27 + u8(26);
        if (b.compare(at, 8, "OpusHead") == 0) return {};
        if (b.size() < at + 30 || b.compare(at, 7, "\x01vorbis") != 0) return "no Vorbis header";
        uint32_t channels = u8(at + 11), rate = u32(at + 12), sizes = u8(at + 28);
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
        at += 8 + static_cast<size_t>(size) + (size & 1);
    }
    return {};  // no format within the head: the decoder will tell
}

struct SdlKit::Impl {
    // Images: a shared texture and the rectangle of it that a handle shows.
    struct Image {
        std::shared_ptr<SDL_Texture> texture;
        SDL_Rect src;
    };
    struct Font {
        SdlPtr<TTF_Font> fill, edge;
        int size;
    };
    struct CachedText {
        SdlPtr<SDL_Texture> texture;
        int w, h;
        long lastUsed;
    };
    enum class SoundState { Loading, Ready, Failed };
    struct Sound {
        std::string path;
        bool isMusic = false;
        SoundState state = SoundState::Loading;
        std::unique_ptr<std::string> bytes;  // music streams from these
        SdlPtr<Mix_Chunk> chunk;
        SdlPtr<Mix_Music> music;
        int lengthMs = 0;
        int volume = 255;
        int channel = -1;
        int startedAt = 0;
        PlayMode mode = PlayMode::Once;
        bool playing = false;  // as far as the game asked
    };

    KitConfig config;
    SdlPtr<SDL_Window> window;
    SdlPtr<SDL_Renderer> renderer;
    SdlPtr<SDL_Texture> target;  // the 960x540 back buffer
    bool sdlUp = false, audioUp = false;
    bool runWhenInactive = false;
    bool nearest = false, scaleModeSet = false;  // the back buffer's sampling when presented

    std::map<int, Image> images;
    std::set<std::string> undecodable;  // image files not tried again (the decoder prints too)
    std::map<int, Font> fonts;
    std::string fontBytes;
    std::unordered_map<std::string, CachedText> textCache;
    long rasterizations = 0;
    int nextHandle = 1;
    long frames = 0;

    BlendMode blend = BlendMode::None;
    int blendParam = 255;
    SDL_Color bright{255, 255, 255, 255};

    MouseState mouse;
    bool latchedLeft = false, latchedRight = false;
    bool textActive = false;
    TextInputState text;
    size_t textLimit = 0;  // CP932 bytes of committed text; 0 is no limit

    // Committed text, one character at a time, while it fits the limit.
    void TakeText(const char* typed) {
        std::string s(typed);
        size_t used = cp932::ByteLength(text.text);
        for (size_t i = 0; i < s.size();) {
            size_t j = i + 1;
            while (j < s.size() && (static_cast<unsigned char>(s[j]) & 0xC0) == 0x80) ++j;
            std::string ch = s.substr(i, j - i);
            i = j;
            size_t n = cp932::ByteLength(ch);
            if (n == 0) continue;  // not a CP932 character: it could not be kept
            if (textLimit > 0 && used + n > textLimit) break;
            text.text += ch;
            used += n;
        }
    }

    std::mt19937 rng{static_cast<uint32_t>(std::time(nullptr))};

    // Sounds load on a worker thread; the mutex guards the map's slots.
    std::mutex soundMutex;
    std::map<int, std::shared_ptr<Sound>> sounds;
    std::deque<std::shared_ptr<Sound>> loadQueue;
    std::condition_variable loadWake;
    std::thread loader;
    bool stopLoader = false;
    int currentMusic = -1;

    void LoaderLoop() {
        for (;;) {
            std::shared_ptr<Sound> s;
            {
                std::unique_lock<std::mutex> lock(soundMutex);
                loadWake.wait(lock, [&] { return stopLoader || !loadQueue.empty(); });
                if (stopLoader) return;
                s = loadQueue.front();
                loadQueue.pop_front();
            }
            auto owned = std::make_unique<std::string>();
            std::string& bytes = *owned;
            SdlPtr<Mix_Chunk> chunk;
            SdlPtr<Mix_Music> music;
            int length = 0;
            std::string why;
            if (!datafiles::Read(s->path, bytes)) why = "unreadable";
            else why = SoundHeaderProblem(bytes.substr(0, kSoundHeadBytes), s->isMusic);
            if (why.empty() && s->isMusic) {
                length = OggLengthMs(bytes);
                if (audioUp) {
                    music.reset(Mix_LoadMUS_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1));
                    if (!music) why = Mix_GetError();
                    else if (Mix_MusicDuration(music.get()) > 0)
                        length = static_cast<int>(Mix_MusicDuration(music.get()) * 1000);
                }
            } else if (why.empty()) {
                length = 300;
                if (audioUp) {
                    chunk.reset(Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1));
                    if (!chunk) why = Mix_GetError();
                    else length = static_cast<int>(chunk->alen / 4 * 1000 / 44100);
                }
                owned.reset();
            }
            // A sound that does not decode plays nothing, however it is asked.
            SoundState result = why.empty() ? SoundState::Ready : SoundState::Failed;
            if (result == SoundState::Failed) {
                length = 0;
                owned.reset();
                datafiles::ReportOnce("cannot decode sound " + s->path + ": " + why, "sound " + Lower(s->path));
            }
            std::lock_guard<std::mutex> lock(soundMutex);
            s->bytes = std::move(owned);
            s->chunk = std::move(chunk);
            s->music = std::move(music);
            s->lengthMs = length;
            s->state = result;
        }
    }

    std::shared_ptr<Sound> FindSound(int handle) {
        std::lock_guard<std::mutex> lock(soundMutex);
        auto it = sounds.find(handle);
        return it == sounds.end() ? nullptr : it->second;
    }

    static int MixerVolume(int volume) { return std::clamp(volume, 0, 255) * MIX_MAX_VOLUME / 255; }

    int Ticks() const { return static_cast<int>(SDL_GetTicks()); }

    const Image* FindImage(int handle) const {
        auto it = images.find(handle);
        return it == images.end() || !it->second.texture ? nullptr : &it->second;
    }

    void Prepare(SDL_Texture* t) {
        SDL_SetTextureColorMod(t, bright.r, bright.g, bright.b);
        switch (blend) {
            case BlendMode::None:
                SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
                SDL_SetTextureAlphaMod(t, 255);
                break;
            case BlendMode::Alpha:
                SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
                SDL_SetTextureAlphaMod(t, static_cast<Uint8>(std::clamp(blendParam, 0, 255)));
                break;
            case BlendMode::Add:
                SDL_SetTextureBlendMode(t, SDL_BLENDMODE_ADD);
                SDL_SetTextureAlphaMod(t, static_cast<Uint8>(std::clamp(blendParam, 0, 255)));
                break;
        }
    }

    // Decodes an image file's bytes; a file that does not decode is reported once.
    SdlPtr<SDL_Surface> LoadFileSurface(const std::string& path, const std::string& bytes) {
        if (std::string why = OversizedImage(bytes); !why.empty()) {
            undecodable.insert(Lower(path));
            datafiles::ReportOnce("ignoring the image " + path + ": " + why, "image " + Lower(path));
            return nullptr;
        }
        SdlPtr<SDL_Surface> s = LoadSurface(bytes);
        if (!s) {
            undecodable.insert(Lower(path));
            datafiles::ReportOnce("cannot decode image " + path + ": " + IMG_GetError(), "image " + Lower(path));
        }
        return s;
    }

    SdlPtr<SDL_Surface> LoadSurface(const std::string& bytes) {
        SdlPtr<SDL_Surface> s(IMG_Load_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1));
        if (!s) return s;
        // The transparent colour key (255, 0, 255), also on images with alpha.
        SdlPtr<SDL_Surface> rgba(SDL_ConvertSurfaceFormat(s.get(), SDL_PIXELFORMAT_ARGB8888, 0));
        if (!rgba) return rgba;
        SDL_LockSurface(rgba.get());
        auto* px = static_cast<Uint32*>(rgba->pixels);
        int stride = rgba->pitch / 4;
        for (int y = 0; y < rgba->h; ++y)
            for (int x = 0; x < rgba->w; ++x) {
                Uint32& p = px[y * stride + x];
                if ((p & 0x00FFFFFF) == 0x00FF00FF) p = 0;
            }
        SDL_UnlockSurface(rgba.get());
        return rgba;
    }

    int AddTexture(const SdlPtr<SDL_Surface>& surface) {
        SDL_Texture* t = SDL_CreateTextureFromSurface(renderer.get(), surface.get());
        if (!t) return -1;
        int handle = nextHandle++;
        images[handle] = {std::shared_ptr<SDL_Texture>(t, SdlDeleter()), {0, 0, surface->w, surface->h}};
        return handle;
    }

    // The letterboxed rectangle of the window that shows the back buffer.
    FrameLayout Layout() {
        int ow = config.width, oh = config.height;
        SDL_GetRendererOutputSize(renderer.get(), &ow, &oh);
        return LayoutFrame(ow, oh, config.width, config.height);
    }

    void MouseToLogical(int wx, int wy) {
        int winW = 1, winH = 1, outW = 1, outH = 1;
        SDL_GetWindowSize(window.get(), &winW, &winH);
        SDL_GetRendererOutputSize(renderer.get(), &outW, &outH);
        FrameLayout v = Layout();
        double px = wx * static_cast<double>(outW) / std::max(winW, 1);
        double py = wy * static_cast<double>(outH) / std::max(winH, 1);
        mouse.x = static_cast<int>(std::floor((px - v.x) * config.width / std::max(v.w, 1)));
        mouse.y = static_cast<int>(std::floor((py - v.y) * config.height / std::max(v.h, 1)));
    }

    void ToggleFullscreen() {
        Uint32 flags = SDL_GetWindowFlags(window.get());
        SDL_SetWindowFullscreen(window.get(), (flags & SDL_WINDOW_FULLSCREEN_DESKTOP) ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    }

    // Handles one event; false when the window is closing.
    bool Handle(const SDL_Event& e) {
        switch (e.type) {
            case SDL_QUIT:
                return false;
            case SDL_MOUSEMOTION:
                MouseToLogical(e.motion.x, e.motion.y);
                break;
            case SDL_MOUSEBUTTONDOWN:
                MouseToLogical(e.button.x, e.button.y);
                if (e.button.button == SDL_BUTTON_LEFT) mouse.left = latchedLeft = true;
                if (e.button.button == SDL_BUTTON_RIGHT) mouse.right = latchedRight = true;
                break;
            case SDL_MOUSEBUTTONUP:
                MouseToLogical(e.button.x, e.button.y);
                if (e.button.button == SDL_BUTTON_LEFT) mouse.left = false;
                if (e.button.button == SDL_BUTTON_RIGHT) mouse.right = false;
                break;
            case SDL_KEYDOWN: {
                SDL_Keycode k = e.key.keysym.sym;
                bool alt = (e.key.keysym.mod & KMOD_ALT) != 0;
                if (k == SDLK_F11 || (alt && (k == SDLK_RETURN || k == SDLK_KP_ENTER))) {
                    if (!e.key.repeat) ToggleFullscreen();
                } else if (textActive && text.composition.empty()) {
                    if (k == SDLK_RETURN || k == SDLK_KP_ENTER) {
                        text.done = true;
                    } else if (k == SDLK_BACKSPACE && !text.text.empty()) {
                        size_t n = text.text.size() - 1;
                        while (n > 0 && (static_cast<unsigned char>(text.text[n]) & 0xC0) == 0x80) --n;
                        text.text.erase(n);
                    }
                }
                break;
            }
            case SDL_TEXTINPUT:
                if (textActive && !text.done) TakeText(e.text.text);
                text.composition.clear();
                break;
            case SDL_TEXTEDITING:
                if (textActive) text.composition = e.edit.text;
                break;
            case SDL_TEXTEDITING_EXT:  // a composition longer than an event's 32 bytes
                if (textActive && e.editExt.text) text.composition = e.editExt.text;
                SDL_free(e.editExt.text);
                break;
            default:
                break;
        }
        return true;
    }

    SDL_Texture* TextTexture(int font, const std::string& s, KitColor c, int& w, int& h) {
        std::string key = std::to_string(font) + '\x1f' + std::to_string(c.r << 16 | c.g << 8 | c.b) + '\x1f' + s;
        auto it = textCache.find(key);
        if (it == textCache.end()) {
            auto f = fonts.find(font);
            if (f == fonts.end()) return nullptr;
            ++rasterizations;
            SdlPtr<SDL_Surface> edge(TTF_RenderUTF8_Blended(f->second.edge.get(), s.c_str(), SDL_Color{0, 0, 0, 255}));
            SdlPtr<SDL_Surface> fill(TTF_RenderUTF8_Blended(f->second.fill.get(), s.c_str(), SDL_Color{c.r, c.g, c.b, 255}));
            if (!edge || !fill) return nullptr;
            SDL_Rect at{1, 1, fill->w, fill->h};
            SDL_SetSurfaceBlendMode(fill.get(), SDL_BLENDMODE_BLEND);
            SDL_BlitSurface(fill.get(), nullptr, edge.get(), &at);
            SdlPtr<SDL_Texture> tex(SDL_CreateTextureFromSurface(renderer.get(), edge.get()));
            if (!tex) return nullptr;
            it = textCache.emplace(std::move(key), CachedText{std::move(tex), edge->w, edge->h, frames}).first;
        }
        it->second.lastUsed = frames;
        w = it->second.w;
        h = it->second.h;
        return it->second.texture.get();
    }

    void DropUnusedTexts() {
        for (auto it = textCache.begin(); it != textCache.end();)
            it = frames - it->second.lastUsed > kTextCacheFrames ? textCache.erase(it) : std::next(it);
    }
};

SdlKit::SdlKit() : impl(std::make_unique<Impl>()) {}

SdlKit::~SdlKit() { Shutdown(); }

bool SdlKit::Init(const KitConfig& config) {
    Impl& m = *impl;
    m.config = config;
    auto fail = [&](const std::string& what) {
        std::fprintf(stderr, "hiryo: %s\n", what.c_str());
        Shutdown();
        return false;
    };
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");  // bilinear
    SDL_SetHint(SDL_HINT_IME_SUPPORT_EXTENDED_TEXT, "1");  // whole compositions, not their first 32 bytes
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_TIMER) != 0) return fail(std::string("cannot start SDL: ") + SDL_GetError());
    m.sdlUp = true;
    // Without a display SDL falls back to drivers that show nothing: a game
    // running unseen is a failure unless those drivers were asked for.
    auto env = [](const char* name) {
        const char* v = std::getenv(name);
        return std::string(v ? v : "");
    };
    const char* requested = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    const char* driver = SDL_GetCurrentVideoDriver();
    std::string invisible = InvisibleVideoDriver(driver ? driver : "", requested ? requested : "", env("DISPLAY"),
                                                 env("WAYLAND_DISPLAY"));
    if (!invisible.empty()) return fail("cannot open a window: " + invisible);
    m.window.reset(SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                    config.width, config.height,
                                    SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN));
    if (!m.window) return fail(std::string("cannot open a window: ") + SDL_GetError());
    // Presents wait for the display's refresh where the renderer can (no
    // tearing); the game's own pacer still sets the frame rate.
    const Uint32 accelerated = SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE;
    m.renderer.reset(SDL_CreateRenderer(m.window.get(), -1, accelerated | SDL_RENDERER_PRESENTVSYNC));
    if (!m.renderer) m.renderer.reset(SDL_CreateRenderer(m.window.get(), -1, accelerated));
    if (!m.renderer) m.renderer.reset(SDL_CreateRenderer(m.window.get(), -1, SDL_RENDERER_SOFTWARE));
    if (!m.renderer) return fail(std::string("cannot create a renderer: ") + SDL_GetError());
    m.target.reset(SDL_CreateTexture(m.renderer.get(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                     config.width, config.height));
    if (!m.target) return fail(std::string("cannot create the back buffer: ") + SDL_GetError());
    SDL_SetRenderTarget(m.renderer.get(), m.target.get());
    SDL_SetRenderDrawColor(m.renderer.get(), 0, 0, 0, 255);
    SDL_RenderClear(m.renderer.get());
    // Shown once the renderer exists, so that making one never remaps the window.
    SDL_ShowWindow(m.window.get());

    IMG_Init(IMG_INIT_PNG);
    if (TTF_Init() != 0) return fail(std::string("cannot start SDL_ttf: ") + TTF_GetError());
    std::string icon;
    if (datafiles::Read(config.iconPath, icon))
        if (auto s = m.LoadFileSurface(config.iconPath, icon)) SDL_SetWindowIcon(m.window.get(), s.get());

    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
        Mix_Init(MIX_INIT_OGG);
        m.audioUp = Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) == 0;
        if (m.audioUp) Mix_AllocateChannels(32);
    }
    if (!m.audioUp) datafiles::ReportOnce(std::string("no sound: cannot open the audio device: ") + SDL_GetError());
    m.stopLoader = false;
    m.loader = std::thread([&m] { m.LoaderLoop(); });
    return true;
}

void SdlKit::Shutdown() {
    Impl& m = *impl;
    if (m.loader.joinable()) {
        {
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
    m.sounds.clear();
    m.loadQueue.clear();
    if (m.audioUp) Mix_CloseAudio();
    m.audioUp = false;
    m.textCache.clear();
    m.fonts.clear();
    m.images.clear();
    m.undecodable.clear();
    m.target.reset();
    m.scaleModeSet = false;
    m.renderer.reset();
    m.window.reset();
    if (m.sdlUp) {
        TTF_Quit();
        Mix_Quit();
        IMG_Quit();
        SDL_Quit();
        m.sdlUp = false;
    }
}

bool SdlKit::ProcessMessages() {
    Impl& m = *impl;
    // A press and release within one frame still counts as held this frame.
    m.latchedLeft = m.latchedRight = false;
    SDL_Event e;
    bool paused = false;
    for (;;) {
        while (SDL_PollEvent(&e)) {
            if (!m.Handle(e)) return false;
            if (e.type == SDL_WINDOWEVENT) {
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST && !m.runWhenInactive) paused = true;
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) paused = false;
            }
        }
        if (!paused) return true;
        SDL_WaitEventTimeout(nullptr, 100);
    }
}

int SdlKit::Now() { return impl->Ticks(); }

void SdlKit::Sleep(int ms) {
    if (ms > 0) SDL_Delay(static_cast<Uint32>(ms));
}

LocalDateTime SdlKit::LocalNow() {
    std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

int SdlKit::Rand(int n) {
    if (n <= 0) return 0;
    return std::uniform_int_distribution<int>(0, n)(impl->rng);
}

void SdlKit::SeedRandom(uint32_t seed) { impl->rng.seed(seed); }

int SdlKit::LoadImage(const std::string& path) {
    std::string bytes;
    if (!impl->renderer || impl->undecodable.count(Lower(path)) || !datafiles::Read(path, bytes)) return -1;
    auto s = impl->LoadFileSurface(path, bytes);
    if (!s) return -1;
    int handle = impl->AddTexture(s);
    if (handle < 0) datafiles::ReportOnce("cannot make a texture of " + path + ": " + SDL_GetError());
    return handle;
}

std::vector<int> SdlKit::LoadCells(const std::string& path, int cellW, int cellH) {
    std::vector<int> cells;
    int whole = LoadImage(path);
    if (whole < 0 || cellW <= 0 || cellH <= 0) return cells;
    Impl::Image img = impl->images[whole];
    impl->images.erase(whole);
    int cols = img.src.w / cellW, rows = img.src.h / cellH;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            int handle = impl->nextHandle++;
            impl->images[handle] = {img.texture, {c * cellW, r * cellH, cellW, cellH}};
            cells.push_back(handle);
        }
    return cells;
}

bool SdlKit::ImageSize(int handle, int& w, int& h) {
    const Impl::Image* img = impl->FindImage(handle);
    if (!img) return false;
    w = img->src.w;
    h = img->src.h;
    return true;
}

void SdlKit::DeleteImage(int handle) { impl->images.erase(handle); }

void SdlKit::ClearScreen() {
    Impl& m = *impl;
    if (!m.renderer) return;
    SDL_SetRenderTarget(m.renderer.get(), m.target.get());
    SDL_SetRenderDrawBlendMode(m.renderer.get(), SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(m.renderer.get(), 0, 0, 0, 255);
    SDL_RenderClear(m.renderer.get());
}

void SdlKit::Present() {
    Impl& m = *impl;
    if (!m.renderer) return;
    SDL_SetRenderTarget(m.renderer.get(), nullptr);
    SDL_SetRenderDrawColor(m.renderer.get(), 0, 0, 0, 255);
    SDL_RenderClear(m.renderer.get());
    FrameLayout layout = m.Layout();
    if (layout.nearest != m.nearest || !m.scaleModeSet) {
        SDL_SetTextureScaleMode(m.target.get(), layout.nearest ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
        m.nearest = layout.nearest;
        m.scaleModeSet = true;
    }
    SDL_Rect v{layout.x, layout.y, layout.w, layout.h};
    SDL_SetTextureBlendMode(m.target.get(), SDL_BLENDMODE_NONE);
    SDL_RenderCopy(m.renderer.get(), m.target.get(), nullptr, &v);
    SDL_RenderPresent(m.renderer.get());
    SDL_SetRenderTarget(m.renderer.get(), m.target.get());
    ++m.frames;
    m.DropUnusedTexts();
}

void SdlKit::SetBlend(BlendMode mode, int param) {
    impl->blend = mode;
    impl->blendParam = mode == BlendMode::None ? 255 : param;
}

void SdlKit::SetBright(int r, int g, int b) {
    impl->bright = {static_cast<Uint8>(std::clamp(r, 0, 255)), static_cast<Uint8>(std::clamp(g, 0, 255)),
                    static_cast<Uint8>(std::clamp(b, 0, 255)), 255};
}

void SdlKit::DrawImage(int handle, int x, int y, bool mirrored) {
    const Impl::Image* img = impl->FindImage(handle);
    if (!img) return;
    DrawImageRect(handle, x, y, 0, 0, img->src.w, img->src.h, mirrored);
}

void SdlKit::DrawImageRect(int handle, int x, int y, int srcX, int srcY, int w, int h, bool mirrored) {
    const Impl::Image* img = impl->FindImage(handle);
    if (!img || w <= 0 || h <= 0) return;
    // Clip the source to the handle's own rectangle.
    SDL_Rect src{img->src.x + srcX, img->src.y + srcY, w, h};
    SDL_Rect bounds = img->src, clipped;
    if (!SDL_IntersectRect(&src, &bounds, &clipped)) return;
    int dx = mirrored ? (src.x + src.w) - (clipped.x + clipped.w) : clipped.x - src.x;
    SDL_Rect dst{x + dx, y + (clipped.y - src.y), clipped.w, clipped.h};
    impl->Prepare(img->texture.get());
    SDL_RenderCopyEx(impl->renderer.get(), img->texture.get(), &clipped, &dst, 0, nullptr,
                     mirrored ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
}

void SdlKit::DrawImageRotated(int handle, int cx, int cy, double scale, double angle, bool mirrored) {
    const Impl::Image* img = impl->FindImage(handle);
    if (!img) return;
    double w = img->src.w * scale, h = img->src.h * scale;
    SDL_FRect dst{static_cast<float>(cx - w / 2), static_cast<float>(cy - h / 2), static_cast<float>(w),
                  static_cast<float>(h)};
    impl->Prepare(img->texture.get());
    SDL_RenderCopyExF(impl->renderer.get(), img->texture.get(), &img->src, &dst, angle * 180.0 / M_PI, nullptr,
                      mirrored ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
}

void SdlKit::DrawImageStretched(int handle, int x1, int y1, int x2, int y2) {
    const Impl::Image* img = impl->FindImage(handle);
    if (!img) return;
    SDL_Rect dst{std::min(x1, x2), std::min(y1, y2), std::abs(x2 - x1), std::abs(y2 - y1)};
    impl->Prepare(img->texture.get());
    SDL_RenderCopyEx(impl->renderer.get(), img->texture.get(), &img->src, &dst, 0, nullptr,
                     static_cast<SDL_RendererFlip>((x2 < x1 ? SDL_FLIP_HORIZONTAL : 0) |
                                                   (y2 < y1 ? SDL_FLIP_VERTICAL : 0)));
}

void SdlKit::DrawImageQuad(int handle, int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) {
    const Impl::Image* img = impl->FindImage(handle);
    if (!img) return;
    int tw = 1, th = 1;
    SDL_QueryTexture(img->texture.get(), nullptr, nullptr, &tw, &th);
    float u0 = static_cast<float>(img->src.x) / tw, v0 = static_cast<float>(img->src.y) / th;
    float u1 = static_cast<float>(img->src.x + img->src.w) / tw, v1 = static_cast<float>(img->src.y + img->src.h) / th;
    Impl& m = *impl;
    SDL_Color c{m.bright.r, m.bright.g, m.bright.b,
                static_cast<Uint8>(m.blend == BlendMode::None ? 255 : std::clamp(m.blendParam, 0, 255))};
    SDL_Vertex v[4] = {
        {{static_cast<float>(x1), static_cast<float>(y1)}, c, {u0, v0}},
        {{static_cast<float>(x2), static_cast<float>(y2)}, c, {u1, v0}},
        {{static_cast<float>(x3), static_cast<float>(y3)}, c, {u1, v1}},
        {{static_cast<float>(x4), static_cast<float>(y4)}, c, {u0, v1}},
    };
    int idx[6] = {0, 1, 2, 0, 2, 3};
    SDL_SetTextureBlendMode(img->texture.get(), m.blend == BlendMode::Add ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(img->texture.get(), 255, 255, 255);
    SDL_SetTextureAlphaMod(img->texture.get(), 255);
    SDL_RenderGeometry(m.renderer.get(), img->texture.get(), v, 4, idx, 6);
}

void SdlKit::DrawBox(int x1, int y1, int x2, int y2, KitColor color, bool filled) {
    Impl& m = *impl;
    if (!m.renderer) return;
    Uint8 a = static_cast<Uint8>(m.blend == BlendMode::None ? 255 : std::clamp(m.blendParam, 0, 255));
    SDL_SetRenderDrawBlendMode(m.renderer.get(), m.blend == BlendMode::Add ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(m.renderer.get(), color.r * m.bright.r / 255, color.g * m.bright.g / 255,
                           color.b * m.bright.b / 255, a);
    SDL_Rect r{std::min(x1, x2), std::min(y1, y2), std::abs(x2 - x1), std::abs(y2 - y1)};
    if (filled) SDL_RenderFillRect(m.renderer.get(), &r);
    else SDL_RenderDrawRect(m.renderer.get(), &r);
}

void SdlKit::DrawLine(int x1, int y1, int x2, int y2, KitColor color) {
    Impl& m = *impl;
    if (!m.renderer) return;
    Uint8 a = static_cast<Uint8>(m.blend == BlendMode::None ? 255 : std::clamp(m.blendParam, 0, 255));
    SDL_SetRenderDrawBlendMode(m.renderer.get(), m.blend == BlendMode::Add ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(m.renderer.get(), color.r, color.g, color.b, a);
    SDL_RenderDrawLine(m.renderer.get(), x1, y1, x2, y2);
}

bool SdlKit::RegisterFont(const std::string& fileBytes) {
    if (fileBytes.empty()) return false;
    // Check that the bytes hold a usable typeface before keeping them.
    SdlPtr<TTF_Font> probe(TTF_OpenFontRW(SDL_RWFromConstMem(fileBytes.data(), static_cast<int>(fileBytes.size())), 1, 14));
    if (!probe) return false;
    impl->fontBytes = fileBytes;
    return true;
}

int SdlKit::CreateFont(int size, int /*thickness*/) {
    Impl& m = *impl;
    if (m.fontBytes.empty()) return -1;
    auto open = [&] {
        return SdlPtr<TTF_Font>(
            TTF_OpenFontRW(SDL_RWFromConstMem(m.fontBytes.data(), static_cast<int>(m.fontBytes.size())), 1, size));
    };
    Impl::Font f{open(), open(), size};
    if (!f.fill || !f.edge) return -1;
    TTF_SetFontOutline(f.edge.get(), 1);
    int handle = m.nextHandle++;
    m.fonts[handle] = std::move(f);
    return handle;
}

void SdlKit::DeleteFont(int handle) {
    Impl& m = *impl;
    std::string prefix = std::to_string(handle) + '\x1f';
    for (auto it = m.textCache.begin(); it != m.textCache.end();)
        it = it->first.compare(0, prefix.size(), prefix) == 0 ? m.textCache.erase(it) : std::next(it);
    m.fonts.erase(handle);
}

void SdlKit::DrawText(int font, int x, int y, const std::string& text, KitColor color) {
    if (text.empty() || !impl->renderer) return;
    int w, h;
    SDL_Texture* t = impl->TextTexture(font, text, color, w, h);
    if (!t) return;
    impl->Prepare(t);
    SDL_Rect dst{x - 1, y - 1, w, h};
    SDL_RenderCopy(impl->renderer.get(), t, nullptr, &dst);
}

int SdlKit::TextWidth(int font, const std::string& text) {
    auto f = impl->fonts.find(font);
    int w = 0, h = 0;
    if (f == impl->fonts.end() || text.empty()) return 0;
    TTF_SizeUTF8(f->second.fill.get(), text.c_str(), &w, &h);
    return w;
}

long SdlKit::GlyphRasterizations() const { return impl->rasterizations; }

int SdlKit::LoadSound(const std::string& path) {
    Impl& m = *impl;
    auto s = std::make_shared<Impl::Sound>();
    s->path = path;
    std::string lower = Lower(path);
    s->isMusic = lower.size() >= 4 && lower.compare(lower.size() - 4, 4, ".ogg") == 0;
    // A missing file is known at once: no handle. Whether it decodes is known
    // once loaded (reading a header here would cost its decryption twice).
    if (!datafiles::Exists(path)) return -1;
    std::lock_guard<std::mutex> lock(m.soundMutex);
    int handle = m.nextHandle++;
    m.sounds[handle] = s;
    m.loadQueue.push_back(s);
    m.loadWake.notify_one();
    return handle;
}

bool SdlKit::SoundReady(int handle) {
    auto s = impl->FindSound(handle);
    std::lock_guard<std::mutex> lock(impl->soundMutex);
    return s && s->state != Impl::SoundState::Loading;
}

bool SdlKit::SoundFailed(int handle) {
    auto s = impl->FindSound(handle);
    std::lock_guard<std::mutex> lock(impl->soundMutex);
    return !s || s->state == Impl::SoundState::Failed;
}

void SdlKit::PlaySound(int handle, PlayMode mode) {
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
            Mix_VolumeMusic(Impl::MixerVolume(s->volume));
            Mix_PlayMusic(s->music.get(), mode == PlayMode::Loop ? -1 : 1);
        }
    } else if (m.audioUp && s->chunk) {
        if (s->channel >= 0 && Mix_GetChunk(s->channel) == s->chunk.get()) Mix_HaltChannel(s->channel);
        Mix_VolumeChunk(s->chunk.get(), Impl::MixerVolume(s->volume));
        s->channel = Mix_PlayChannel(-1, s->chunk.get(), mode == PlayMode::Loop ? -1 : 0);
    }
}

void SdlKit::StopSound(int handle) {
    Impl& m = *impl;
    auto s = m.FindSound(handle);
    if (!s) return;
    std::lock_guard<std::mutex> lock(m.soundMutex);
    s->playing = false;
    if (s->isMusic) {
        if (m.currentMusic == handle) {
            if (m.audioUp) Mix_HaltMusic();
            m.currentMusic = -1;
        }
    } else if (m.audioUp && s->channel >= 0 && Mix_GetChunk(s->channel) == s->chunk.get()) {
        Mix_HaltChannel(s->channel);
    }
}

bool SdlKit::SoundPlaying(int handle) {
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

void SdlKit::SetSoundVolume(int handle, int volume) {
    Impl& m = *impl;
    auto s = m.FindSound(handle);
    if (!s) return;
    std::lock_guard<std::mutex> lock(m.soundMutex);
    s->volume = volume;
    if (!m.audioUp) return;
    if (s->isMusic && m.currentMusic == handle) Mix_VolumeMusic(Impl::MixerVolume(volume));
    if (!s->isMusic && s->chunk) Mix_VolumeChunk(s->chunk.get(), Impl::MixerVolume(volume));
}

int SdlKit::SoundPosition(int handle) {
    Impl& m = *impl;
    auto s = m.FindSound(handle);
    if (!s) return 0;
    std::lock_guard<std::mutex> lock(m.soundMutex);
    if (!s->playing) return 0;
    if (s->isMusic && m.audioUp && s->music && m.currentMusic == handle) {
        double pos = Mix_GetMusicPosition(s->music.get());
        if (pos >= 0) return static_cast<int>(pos * 1000);
    }
    int pos = m.Ticks() - s->startedAt;
    if (s->mode == PlayMode::Loop && s->lengthMs > 0) pos %= s->lengthMs;
    return pos;
}

int SdlKit::SoundLength(int handle) {
    auto s = impl->FindSound(handle);
    if (!s) return 0;
    std::lock_guard<std::mutex> lock(impl->soundMutex);
    return s->lengthMs;
}

void SdlKit::DeleteSound(int handle) {
    StopSound(handle);
    std::lock_guard<std::mutex> lock(impl->soundMutex);
    // A sound still loading is dropped once its loader lets go of it.
    impl->sounds.erase(handle);
}

MouseState SdlKit::Mouse() {
    MouseState s = impl->mouse;
    s.left = s.left || impl->latchedLeft;
    s.right = s.right || impl->latchedRight;
    return s;
}

void SdlKit::StartTextInput(size_t maxBytes) {
    impl->text = {};
    impl->textLimit = maxBytes;
    impl->textActive = true;
    SDL_StartTextInput();
}

TextInputState SdlKit::TextInput() { return impl->text; }

void SdlKit::StopTextInput() {
    impl->textActive = false;
    SDL_StopTextInput();
}

void SdlKit::SetRunWhenInactive(bool on) { impl->runWhenInactive = on; }

bool SdlKit::SaveScreenshot(int x1, int y1, int x2, int y2, const std::string& path) {
    Impl& m = *impl;
    if (!m.renderer) return false;
    SDL_Rect r{x1, y1, x2 - x1, y2 - y1};
    SdlPtr<SDL_Surface> s(SDL_CreateRGBSurfaceWithFormat(0, r.w, r.h, 32, SDL_PIXELFORMAT_ARGB8888));
    SDL_SetRenderTarget(m.renderer.get(), m.target.get());
    if (s && SDL_RenderReadPixels(m.renderer.get(), &r, SDL_PIXELFORMAT_ARGB8888, s->pixels, s->pitch) == 0 &&
        IMG_SavePNG(s.get(), path.c_str()) == 0)
        return true;
    std::fprintf(stderr, "hiryo: cannot save the screenshot %s: %s\n", path.c_str(), SDL_GetError());
    return false;
}

int SdlKit::LoadImageBytes(const std::string& png) {
    if (!impl->renderer || png.empty()) return -1;
    auto s = impl->LoadSurface(png);
    return s ? impl->AddTexture(s) : -1;
}

void SdlKit::OpenUrl(const std::string& url) {
    if (SDL_OpenURL(url.c_str()) != 0)
        std::fprintf(stderr, "hiryo: cannot open the link in a web browser: %s\n", SDL_GetError());
}

void SdlKit::MessageBox(const std::string& text, const std::string& caption) {
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, caption.c_str(), text.c_str(), impl->window.get());
}

long SdlKit::PresentedFrames() const { return impl->frames; }

void SdlKit::PushMouseButton(int x, int y, bool left, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.windowID = SDL_GetWindowID(impl->window.get());
    e.button.button = static_cast<Uint8>(left ? SDL_BUTTON_LEFT : SDL_BUTTON_RIGHT);
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = x;
    e.button.y = y;
    SDL_PushEvent(&e);
}

void SdlKit::PushKey(int sdlKeycode, bool alt) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = sdlKeycode;
    e.key.keysym.mod = alt ? KMOD_LALT : KMOD_NONE;
    e.key.state = SDL_PRESSED;
    SDL_PushEvent(&e);
}

void SdlKit::PushText(const std::string& utf8) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    std::snprintf(e.text.text, sizeof e.text.text, "%s", utf8.c_str());
    SDL_PushEvent(&e);
}

void SdlKit::PushComposition(const std::string& utf8) {
    SDL_Event e{};
    e.type = SDL_TEXTEDITING;
    std::snprintf(e.edit.text, sizeof e.edit.text, "%s", utf8.c_str());
    e.edit.length = static_cast<Sint32>(utf8.size());
    SDL_PushEvent(&e);
}

void SdlKit::ResizeWindow(int w, int h) { SDL_SetWindowSize(impl->window.get(), w, h); }

bool SdlKit::SharpScaling() const {
    SDL_ScaleMode mode = SDL_ScaleModeLinear;
    return impl->target && SDL_GetTextureScaleMode(impl->target.get(), &mode) == 0 && mode == SDL_ScaleModeNearest;
}

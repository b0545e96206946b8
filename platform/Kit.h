// The game kit: every platform facility the game uses (window, drawing,
// fonts, sound, input, clock, random, screenshots, links, message box).
// Game code calls the kit through kit(); SdlKit is the real one, NullKit
// runs the game headless and deterministic for tests and simulations.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct KitColor {
    uint8_t r = 255, g = 255, b = 255;
};
inline KitColor Rgb(int r, int g, int b) {
    return KitColor{static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(b)};
}

enum class BlendMode { None, Alpha, Add };

// How a sound is started: looped or played once.
enum class PlayMode { Once = 1, Loop = 3 };

struct MouseState {
    int x = 0, y = 0;
    bool left = false, right = false;
};

struct LocalDateTime {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
};

// Text typed since StartTextInput: committed text, the IME composition in
// progress, and whether Enter ended the input.
struct TextInputState {
    std::string text;
    std::string composition;
    bool done = false;
};

struct KitConfig {
    std::string title = "緋陵の塔";
    int width = 960;
    int height = 540;
    std::string iconPath = "data/image/icon.png";
};

class Kit {
public:
    virtual ~Kit() = default;

    // Lifecycle. Init returns false when the kit cannot start.
    virtual bool Init(const KitConfig& config) = 0;
    virtual void Shutdown() = 0;
    // Pumps window events; false once the window is being closed.
    virtual bool ProcessMessages() = 0;

    // Clock and time.
    virtual int Now() = 0;  // milliseconds
    virtual void Sleep(int ms) = 0;
    virtual LocalDateTime LocalNow() = 0;

    // Random: a uniform integer in 0..n inclusive.
    virtual int Rand(int n) = 0;
    virtual void SeedRandom(uint32_t seed) = 0;

    // Images. Handles are positive; -1 means no image (drawing it does nothing).
    virtual int LoadImage(const std::string& path) = 0;
    // Cuts an image file into cells of cellW x cellH, row by row.
    virtual std::vector<int> LoadCells(const std::string& path, int cellW, int cellH) = 0;
    virtual bool ImageSize(int handle, int& w, int& h) = 0;
    virtual void DeleteImage(int handle) = 0;

    // Drawing on the 960x540 back buffer.
    virtual void ClearScreen() = 0;
    virtual void Present() = 0;
    virtual void SetBlend(BlendMode mode, int param) = 0;  // param 0..255
    virtual void SetBright(int r, int g, int b) = 0;       // colour modulation
    virtual void DrawImage(int handle, int x, int y, bool mirrored = false) = 0;
    virtual void DrawImageRect(int handle, int x, int y, int srcX, int srcY, int w, int h,
                               bool mirrored = false) = 0;
    // Centred at (cx, cy), scaled and rotated (radians).
    virtual void DrawImageRotated(int handle, int cx, int cy, double scale, double angle,
                                  bool mirrored = false) = 0;
    // Stretched onto the rectangle (x1, y1)-(x2, y2).
    virtual void DrawImageStretched(int handle, int x1, int y1, int x2, int y2) = 0;
    // Stretched onto a quadrilateral (corners clockwise from top-left).
    virtual void DrawImageQuad(int handle, int x1, int y1, int x2, int y2, int x3, int y3,
                               int x4, int y4) = 0;
    virtual void DrawBox(int x1, int y1, int x2, int y2, KitColor color, bool filled) = 0;
    virtual void DrawLine(int x1, int y1, int x2, int y2, KitColor color) = 0;

    // Fonts: the typeface is registered from memory once; handles are sizes of it.
    virtual bool RegisterFont(const std::string& fileBytes) = 0;
    virtual int CreateFont(int size, int thickness) = 0;
    virtual void DeleteFont(int handle) = 0;
    // Draws UTF-8 text with a black outline under the fill.
    virtual void DrawText(int font, int x, int y, const std::string& text, KitColor color) = 0;
    virtual int TextWidth(int font, const std::string& text) = 0;
    // Glyph rasterisations so far: a steady frame adds none.
    virtual long GlyphRasterizations() const = 0;

    // Sound. Loading is asynchronous; SoundReady tells when a handle can play.
    virtual int LoadSound(const std::string& path) = 0;
    virtual bool SoundReady(int handle) = 0;
    // True once a load has ended without a playable sound (the file did not
    // decode), and for handles that are no sound at all: such a handle is
    // ready and plays nothing.
    virtual bool SoundFailed(int handle) = 0;
    virtual void PlaySound(int handle, PlayMode mode) = 0;
    virtual void StopSound(int handle) = 0;
    virtual bool SoundPlaying(int handle) = 0;
    virtual void SetSoundVolume(int handle, int volume) = 0;  // 0..255, more is full
    virtual int SoundPosition(int handle) = 0;               // milliseconds
    virtual int SoundLength(int handle) = 0;                 // milliseconds; 0 when unknown
    virtual void DeleteSound(int handle) = 0;

    // Input. The mouse is sampled once per frame, in logical pixels; a press
    // released within the same frame still counts as held for that frame.
    virtual MouseState Mouse() = 0;
    // Typing stops at maxBytes CP932 bytes of committed text (0: no limit);
    // characters CP932 cannot hold are not taken.
    virtual void StartTextInput(size_t maxBytes = 0) = 0;
    virtual TextInputState TextInput() = 0;
    virtual void StopTextInput() = 0;

    // Whether the game keeps running while its window is inactive.
    virtual void SetRunWhenInactive(bool on) = 0;

    // Screenshot of a back-buffer rectangle to a PNG file (no compression).
    virtual bool SaveScreenshot(int x1, int y1, int x2, int y2, const std::string& path) = 0;
    // Makes an image from PNG bytes held in memory (record screenshots).
    virtual int LoadImageBytes(const std::string& png) = 0;

    virtual void OpenUrl(const std::string& url) = 0;
    virtual void MessageBox(const std::string& text, const std::string& caption) = 0;

    // Frames presented since Init (tests and the smoke run read it).
    virtual long PresentedFrames() const = 0;
};

// The process's kit; a NullKit until SetKit installs another.
Kit& kit();
void SetKit(std::unique_ptr<Kit> k);

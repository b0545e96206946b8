// A kit that draws and plays nothing: a manual clock, injected mouse and
// keyboard, a seeded random generator. The real frame loop runs on it
// headless and deterministic in tests and simulations.
#pragma once

#include <map>
#include <set>
#include <random>

#include "platform/Kit.h"

class NullKit : public Kit {
public:
    bool Init(const KitConfig&) override { return true; }
    void Shutdown() override {}
    bool ProcessMessages() override { return !closeRequested; }

    int Now() override { return clock; }
    void Sleep(int ms) override;
    LocalDateTime LocalNow() override { return dateTime; }

    int Rand(int n) override;
    void SeedRandom(uint32_t seed) override { rng.seed(seed); }

    int LoadImage(const std::string& path) override;
    std::vector<int> LoadCells(const std::string& path, int cellW, int cellH) override;
    bool ImageSize(int handle, int& w, int& h) override;
    void DeleteImage(int handle) override { images.erase(handle); }

    void ClearScreen() override;
    void Present() override { ++presented; }
    void SetBlend(BlendMode mode, int param) override {
        blend = mode;
        blendParam = param;
    }
    void SetBright(int r, int g, int b) override { bright = Rgb(r, g, b); }
    void DrawImage(int handle, int x, int y, bool mirrored) override;
    void DrawImageRect(int handle, int x, int y, int srcX, int srcY, int w, int h, bool mirrored) override;
    void DrawImageRotated(int handle, int cx, int cy, double scale, double angle, bool mirrored) override;
    void DrawImageStretched(int handle, int x1, int y1, int x2, int y2) override;
    void DrawImageQuad(int handle, int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) override;
    void DrawBox(int x1, int y1, int x2, int y2, KitColor color, bool filled) override;
    void DrawLine(int, int, int, int, KitColor) override {}

    bool RegisterFont(const std::string& fileBytes) override { return !fileBytes.empty(); }
    int CreateFont(int size, int thickness) override;
    void DeleteFont(int handle) override { fonts.erase(handle); }
    void DrawText(int font, int x, int y, const std::string& text, KitColor color) override;
    int TextWidth(int font, const std::string& text) override;
    long GlyphRasterizations() const override { return 0; }

    int LoadSound(const std::string& path) override;
    bool SoundReady(int handle) override;
    bool SoundFailed(int handle) override {
        auto it = sounds.find(handle);
        return it == sounds.end() || undecodable.count(it->second.path) > 0;
    }
    // Paths whose sounds load but do not decode.
    std::set<std::string> undecodable;
    void PlaySound(int handle, PlayMode mode) override;
    void StopSound(int handle) override;
    bool SoundPlaying(int handle) override;
    void SetSoundVolume(int handle, int volume) override;
    int SoundPosition(int handle) override;
    int SoundLength(int handle) override { return sounds.count(handle) ? soundLengthMs : 0; }
    void DeleteSound(int handle) override { sounds.erase(handle); }

    MouseState Mouse() override { return mouse; }
    void StartTextInput(size_t maxBytes = 0) override {
        textInput = {};
        textInputLimit = maxBytes;
        textInputActive = true;
    }
    TextInputState TextInput() override { return textInput; }
    void StopTextInput() override { textInputActive = false; }
    void SetRunWhenInactive(bool) override {}

    bool SaveScreenshot(int, int, int, int, const std::string& path) override;
    int LoadImageBytes(const std::string& png) override;
    void OpenUrl(const std::string& url) override { openedUrls.push_back(url); }
    void MessageBox(const std::string& text, const std::string&) override { messageBoxes.push_back(text); }
    long PresentedFrames() const override { return presented; }

    // Test seams.
    // Off, draws and texts leave no record (drawn, texts, drawsByImage stay
    // empty): for long headless runs that look at none of them.
    bool recordDraws = true;
    int clock = 0;
    int sleptMs = 0;  // total of every Sleep
    int lastSleep = 0;
    MouseState mouse;
    TextInputState textInput;
    size_t textInputLimit = 0;  // as the last StartTextInput asked
    bool textInputActive = false;
    LocalDateTime dateTime{2026, 12, 15, 12, 0, 0};
    bool closeRequested = false;
    std::vector<std::string> openedUrls;
    std::vector<std::string> messageBoxes;

    struct DrawnText {
        int font, x, y;
        std::string text;
        KitColor color;
    };
    // Texts drawn since the last ClearScreen (tests may clear it too).
    std::vector<DrawnText> texts;
    std::map<int, int> drawsByImage;  // image draws per handle, all frames

    enum class DrawKind { Point, Rect, Rotated, Stretched, Quad, Box };
    // One image or box drawn since the last ClearScreen, with the state it was drawn in.
    struct DrawnImage {
        DrawKind kind;
        int handle;          // -1 for a box
        std::string path;    // the image file ("" for a box or bytes)
        int cell;            // cell index for LoadCells images, else -1
        int x, y;            // point, rectangle's top left, or centre when rotated
        int srcX, srcY, w, h;  // source rectangle (the whole image unless Rect)
        int x2, y2;          // bottom right when stretched or a box
        bool mirrored;
        double scale, angle;
        BlendMode blend;
        int blendParam;
        KitColor bright;
        KitColor color;      // a box's colour
        bool filled;
    };
    std::vector<DrawnImage> drawn;
    // The draws of the current frame whose image came from this path.
    std::vector<DrawnImage> DrawsOf(const std::string& path) const;
    std::string ImagePath(int handle) const;

    // A loaded sound reports ready only after this many more presented frames.
    int soundLoadFrames = 0;

    struct SoundSlot {
        std::string path;
        int volume = 255;
        bool playing = false;
        PlayMode mode = PlayMode::Once;
        int startedAt = 0;
        int plays = 0;
        long readyAtFrame = 0;
    };
    std::map<int, SoundSlot> sounds;
    // How long a sound "lasts" while playing once, in milliseconds.
    int soundLengthMs = 500;

private:
    void Record(DrawKind kind, int handle, int x, int y, int srcX, int srcY, int w, int h, int x2, int y2,
                bool mirrored, double scale = 1.0, double angle = 0.0);
    struct Image {
        int w, h;
        std::string path;
        int cell = -1;
    };
    BlendMode blend = BlendMode::None;
    int blendParam = 255;
    KitColor bright;
    std::map<int, Image> images;
    std::map<int, int> fonts;  // handle -> size
    int nextHandle = 1;
    long presented = 0;
    std::mt19937 rng{12345};
};

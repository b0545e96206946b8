// A kit that draws and plays nothing: a manual clock, injected mouse and
// keyboard, a seeded random generator. The real frame loop runs on it
// headless and deterministic in tests and simulations.
#pragma once

#include <map>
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

    void ClearScreen() override {}
    void Present() override { ++presented; }
    void SetBlend(BlendMode, int) override {}
    void SetBright(int, int, int) override {}
    void DrawImage(int handle, int, int, bool) override { CountDraw(handle); }
    void DrawImageRect(int handle, int, int, int, int, int, int, bool) override { CountDraw(handle); }
    void DrawImageRotated(int handle, int, int, double, double, bool) override { CountDraw(handle); }
    void DrawImageStretched(int handle, int, int, int, int) override { CountDraw(handle); }
    void DrawImageQuad(int handle, int, int, int, int, int, int, int, int) override { CountDraw(handle); }
    void DrawBox(int, int, int, int, KitColor, bool) override {}
    void DrawLine(int, int, int, int, KitColor) override {}

    bool RegisterFont(const std::string& fileBytes) override { return !fileBytes.empty(); }
    int CreateFont(int size, int thickness) override;
    void DeleteFont(int handle) override { fonts.erase(handle); }
    void DrawText(int font, int x, int y, const std::string& text, KitColor color) override;
    int TextWidth(int font, const std::string& text) override;
    long GlyphRasterizations() const override { return 0; }

    int LoadSound(const std::string& path) override;
    bool SoundReady(int handle) override { return sounds.count(handle) > 0; }
    void PlaySound(int handle, PlayMode mode) override;
    void StopSound(int handle) override;
    bool SoundPlaying(int handle) override;
    void SetSoundVolume(int handle, int volume) override;
    int SoundPosition(int handle) override;
    int SoundLength(int handle) override { return sounds.count(handle) ? soundLengthMs : 0; }
    void DeleteSound(int handle) override { sounds.erase(handle); }

    MouseState Mouse() override { return mouse; }
    void StartTextInput() override { textInput = {}; }
    TextInputState TextInput() override { return textInput; }
    void StopTextInput() override {}
    void SetRunWhenInactive(bool) override {}

    bool SaveScreenshot(int, int, int, int, const std::string& path) override;
    int LoadImageBytes(const std::string& png) override;
    void OpenUrl(const std::string& url) override { openedUrls.push_back(url); }
    void MessageBox(const std::string& text, const std::string&) override { messageBoxes.push_back(text); }
    long PresentedFrames() const override { return presented; }

    // Test seams.
    int clock = 0;
    int sleptMs = 0;  // total of every Sleep
    int lastSleep = 0;
    MouseState mouse;
    TextInputState textInput;
    LocalDateTime dateTime{2026, 12, 15, 12, 0, 0};
    bool closeRequested = false;
    std::vector<std::string> openedUrls;
    std::vector<std::string> messageBoxes;

    struct DrawnText {
        int font, x, y;
        std::string text;
        KitColor color;
    };
    std::vector<DrawnText> texts;  // every text drawn; tests clear it
    std::map<int, int> drawsByImage;

    struct SoundSlot {
        std::string path;
        int volume = 255;
        bool playing = false;
        PlayMode mode = PlayMode::Once;
        int startedAt = 0;
        int plays = 0;
    };
    std::map<int, SoundSlot> sounds;
    // How long a sound "lasts" while playing once, in milliseconds.
    int soundLengthMs = 500;

private:
    void CountDraw(int handle) {
        if (images.count(handle)) ++drawsByImage[handle];
    }
    struct Image {
        int w, h;
    };
    std::map<int, Image> images;
    std::map<int, int> fonts;  // handle -> size
    int nextHandle = 1;
    long presented = 0;
    std::mt19937 rng{12345};
};

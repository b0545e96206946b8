// The real kit on SDL2 with SDL_image, SDL_mixer and SDL_ttf. The only
// code of the game that includes SDL headers.
#pragma once

#include <memory>
#include <string>

#include "platform/Kit.h"

// Where the back buffer of logicalW x logicalH goes in a window whose
// drawable is outW x outH: the largest centred rectangle of its shape, with
// nearest-neighbour sampling at whole-number scales (sharp pixels) and
// linear sampling at any other.
struct FrameLayout {
    int x, y, w, h;
    bool nearest;
};
FrameLayout LayoutFrame(int outW, int outH, int logicalW, int logicalH);

// Why the video driver SDL chose shows nothing to the player ("" when it is a
// real display or was asked for by name in SDL_VIDEODRIVER).
std::string InvisibleVideoDriver(const std::string& driver, const std::string& requested,
                                 const std::string& display, const std::string& waylandDisplay);

// Why the first bytes of a sound file cannot be decoded ("" when they look
// right): music must be Ogg Vorbis (or Opus), effects WAV or Ogg.
std::string SoundHeaderProblem(const std::string& head, bool music);

class SdlKit : public Kit {
public:
    SdlKit();
    ~SdlKit() override;

    bool Init(const KitConfig& config) override;
    void Shutdown() override;
    bool ProcessMessages() override;

    int Now() override;
    void Sleep(int ms) override;
    LocalDateTime LocalNow() override;
    int Rand(int n) override;
    void SeedRandom(uint32_t seed) override;

    int LoadImage(const std::string& path) override;
    std::vector<int> LoadCells(const std::string& path, int cellW, int cellH) override;
    bool ImageSize(int handle, int& w, int& h) override;
    void DeleteImage(int handle) override;

    void ClearScreen() override;
    void Present() override;
    void SetBlend(BlendMode mode, int param) override;
    void SetBright(int r, int g, int b) override;
    void DrawImage(int handle, int x, int y, bool mirrored) override;
    void DrawImageRect(int handle, int x, int y, int srcX, int srcY, int w, int h, bool mirrored) override;
    void DrawImageRotated(int handle, int cx, int cy, double scale, double angle, bool mirrored) override;
    void DrawImageStretched(int handle, int x1, int y1, int x2, int y2) override;
    void DrawImageQuad(int handle, int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) override;
    void DrawBox(int x1, int y1, int x2, int y2, KitColor color, bool filled) override;
    void DrawLine(int x1, int y1, int x2, int y2, KitColor color) override;

    bool RegisterFont(const std::string& fileBytes) override;
    int CreateFont(int size, int thickness) override;
    void DeleteFont(int handle) override;
    void DrawText(int font, int x, int y, const std::string& text, KitColor color) override;
    int TextWidth(int font, const std::string& text) override;
    long GlyphRasterizations() const override;

    int LoadSound(const std::string& path) override;
    bool SoundReady(int handle) override;
    bool SoundFailed(int handle) override;
    void PlaySound(int handle, PlayMode mode) override;
    void StopSound(int handle) override;
    bool SoundPlaying(int handle) override;
    void SetSoundVolume(int handle, int volume) override;
    int SoundPosition(int handle) override;
    int SoundLength(int handle) override;
    void DeleteSound(int handle) override;

    MouseState Mouse() override;
    void StartTextInput(size_t maxBytes = 0) override;
    TextInputState TextInput() override;
    void StopTextInput() override;
    void SetRunWhenInactive(bool on) override;

    bool SaveScreenshot(int x1, int y1, int x2, int y2, const std::string& path) override;
    int LoadImageBytes(const std::string& png) override;
    void OpenUrl(const std::string& url) override;
    void MessageBox(const std::string& text, const std::string& caption) override;
    long PresentedFrames() const override;

    // Test seams: real events into SDL's queue, handled by the next ProcessMessages.
    void PushMouseButton(int x, int y, bool left, bool down);
    void PushKey(int sdlKeycode, bool alt = false);
    void PushText(const std::string& utf8);
    void PushComposition(const std::string& utf8);
    void ResizeWindow(int w, int h);
    // Whether the last Present scaled the back buffer with nearest neighbour.
    bool SharpScaling() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl;
};

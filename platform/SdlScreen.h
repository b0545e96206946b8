// SdlScreen: the real kit's window and back buffer on SDL2, letterboxed
// into the window at any size.
#pragma once

#include <memory>
#include <string>

#include "platform/Screen.h"

struct SdlWindow;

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
std::string InvisibleVideoDriver(const std::string& driver, const std::string& requested, const std::string& display,
                                 const std::string& waylandDisplay);

class SdlScreen : public Screen {
public:
    explicit SdlScreen(std::shared_ptr<SdlWindow> window) : w(std::move(window)) {}

    bool Open(const KitConfig& config) override;
    void Close() override;

    void Clear() override;
    void Compose() override;
    void Present() override;
    long PresentedFrames() const override;
    void SetDrawing(bool on) override;
    void SetBlend(BlendMode mode, int param) override;
    void SetBright(int r, int g, int b) override;
    void DrawBox(int x1, int y1, int x2, int y2, KitColor color, bool filled) override;
    void DrawLine(int x1, int y1, int x2, int y2, KitColor color) override;
    bool Screenshot(int x1, int y1, int x2, int y2, std::string& png) override;
    void SetRunWhenInactive(bool on) override;

private:
    std::shared_ptr<SdlWindow> w;
};

// Screen: the window and its 960x540 back buffer: clearing, presenting, the
// blending and colour modulation every draw uses (images and texts too),
// boxes and lines, screenshots.
#pragma once

#include <string>

#include "platform/Color.h"
#include "platform/KitPart.h"

enum class BlendMode { None, Alpha, Add };

class Screen : public KitPart {
public:
    virtual void Clear() = 0;
    // Puts the frame's drawing on the window's buffer, ready to be shown:
    // the work a present would do, done before the pacer waits, so that
    // the present itself is quick. Present composes when this was not called.
    virtual void Compose() = 0;
    virtual void Present() = 0;
    // Frames presented so far (tests and the smoke run read it).
    virtual long PresentedFrames() const = 0;
    // While off, clearing, presenting and every drawing call (images and
    // texts too) do nothing: a frame runs for its state only.
    virtual void SetDrawing(bool on) = 0;

    virtual void SetBlend(BlendMode mode, int param) = 0;  // param 0..255
    virtual void SetBright(int r, int g, int b) = 0;       // colour modulation

    virtual void DrawBox(int x1, int y1, int x2, int y2, KitColor color, bool filled) = 0;
    virtual void DrawLine(int x1, int y1, int x2, int y2, KitColor color) = 0;

    // The PNG bytes of a back-buffer rectangle (stored without compression).
    virtual bool Screenshot(int x1, int y1, int x2, int y2, std::string& png) = 0;
    // The same written to a file; false (said on stderr) when it cannot be.
    bool SaveScreenshot(int x1, int y1, int x2, int y2, const std::string& path);

    // Whether the game keeps running while its window is inactive.
    virtual void SetRunWhenInactive(bool on) = 0;
};

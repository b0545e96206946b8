// NullScreen: the headless screen; boxes are noted in the NullKit's record
// of the frame, which Clear empties.
#pragma once

#include "platform/Screen.h"

class NullKit;

class NullScreen : public Screen {
public:
    explicit NullScreen(NullKit& world) : k(world) {}

    void Clear() override;
    void Compose() override;
    void Present() override;
    long PresentedFrames() const override;
    void SetDrawing(bool on) override;
    void SetBlend(BlendMode mode, int param) override;
    void SetBright(int r, int g, int b) override;
    void DrawBox(int x1, int y1, int x2, int y2, KitColor color, bool filled) override;
    void DrawLine(int, int, int, int, KitColor) override {}
    bool Screenshot(int x1, int y1, int x2, int y2, std::string& png) override;
    void SetRunWhenInactive(bool) override {}

protected:
    NullKit& k;
};

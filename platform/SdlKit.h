// The real kit on SDL2 with SDL_image, SDL_mixer and SDL_ttf: one SDL part
// per concern (SdlScreen, SdlImages, SdlFonts, SdlInput, SdlDesktop,
// SdlAudio, SdlClock, SdlRandom), the screen's window shared by those that
// draw in it or read its events. The SDL parts' sources are the only code
// of the game that includes SDL headers.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/Kit.h"
#include "platform/SdlAudio.h"
#include "platform/SdlClock.h"
#include "platform/SdlDesktop.h"
#include "platform/SdlFonts.h"
#include "platform/SdlImages.h"
#include "platform/SdlInput.h"
#include "platform/SdlRandom.h"
#include "platform/SdlScreen.h"

class SdlKit : public Kit {
public:
    SdlKit();
    ~SdlKit() override;

    // The window the SDL parts share, for parts put in with Use.
    std::shared_ptr<SdlWindow> Window() const { return window; }

    // Test seams: real events into SDL's queue, handled by the next ProcessMessages.
    void PushMouseButton(int x, int y, bool left, bool down);
    enum class FingerEvent { Down, Motion, Up };
    // A finger of the first touch screen at (x, y) of the window, each 0..1.
    void PushFinger(FingerEvent what, long long finger, float x, float y);
    void PushKey(int sdlKeycode, bool alt = false);
    // Virtual pads through SDL's own game controller support: plugged in
    // (the pad's number, -1 when SDL cannot make one), pressed (PadButton
    // codes), pushed (the left stick: x or y, -32768..32767) and pulled out.
    int PlugVirtualPad();
    void SetVirtualPadButton(int pad, int padButton, bool down);
    void SetVirtualPadStick(int pad, bool y, int value);
    void UnplugVirtualPad(int pad);
    void PushText(const std::string& utf8);
    void PushComposition(const std::string& utf8);
    void ResizeWindow(int w, int h);
    // Whether the last Present scaled the back buffer with nearest neighbour.
    bool SharpScaling() const;

private:
    std::shared_ptr<SdlWindow> window;
    std::vector<struct _SDL_Joystick*> virtualPads;  // SDL_Joystick; null once pulled out
};

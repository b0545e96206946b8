/*
 * Builds the kit from its SDL parts around one shared SdlWindow, then lets a test stand in for the
 * player. The mouse, finger, key and text calls each fill in an SDL event and queue it, so they
 * change nothing until the queue is read. Virtual pads are joysticks attached to SDL itself. A
 * pad's number is its slot in virtualPads, and the slot stays, set to null, after the pad is
 * pulled out.
 */
#include "platform/SdlKit.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>

#include "platform/SdlWindow.h"

SdlKit::SdlKit() : window(std::make_shared<SdlWindow>()) {
    Use(std::make_unique<SdlScreen>(window));
    Use(std::make_unique<SdlImages>(window));
    Use(std::make_unique<SdlFonts>(window));
    Use(std::make_unique<SdlInput>(window));
    Use(std::make_unique<SdlDesktop>(window));
    Use(std::make_unique<SdlAudio>());
    Use(std::make_unique<SdlClock>());
    Use(std::make_unique<SdlRandom>());
}

// Shutdown runs in this body, while window and virtualPads still exist; the base destructor runs
// only after both are gone.
SdlKit::~SdlKit() { Shutdown(); }

void SdlKit::PushMouseButton(int x, int y, bool left, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.windowID = SDL_GetWindowID(window->window.get());
    e.button.button = static_cast<Uint8>(left ? SDL_BUTTON_LEFT : SDL_BUTTON_RIGHT);
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = x;
    e.button.y = y;
    SDL_PushEvent(&e);
}

void SdlKit::PushFinger(FingerEvent what, long long finger, float x, float y) {
    SDL_Event e{};
    e.type = what == FingerEvent::Down ? SDL_FINGERDOWN : what == FingerEvent::Up ? SDL_FINGERUP : SDL_FINGERMOTION;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x;
    e.tfinger.y = y;
    e.tfinger.pressure = 1.0f;
    e.tfinger.windowID = SDL_GetWindowID(window->window.get());
    SDL_PushEvent(&e);
}

// Two numbers are in play: SDL's device index, which can shift as devices leave, and the returned
// slot, which does not. With pads 0, 1 and 2 plugged in, pulling out 1 leaves pad 2 in slot 2.
int SdlKit::PlugVirtualPad() {
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "hiryo virtual pad";
    const int index = SDL_JoystickAttachVirtualEx(&desc);
    if (index < 0) return -1;
    SDL_Joystick* joystick = SDL_JoystickOpen(index);
    // Attaching gives only a joystick. If SDL does not also see it as a game controller, it is
    // closed and detached again, so a failed call leaves no device behind.
    if (!joystick || !SDL_IsGameController(index)) {
        if (joystick) SDL_JoystickClose(joystick);
        SDL_JoystickDetachVirtual(index);
        return -1;
    }
    virtualPads.push_back(joystick);
    return static_cast<int>(virtualPads.size()) - 1;
}

void SdlKit::SetVirtualPadButton(int pad, int padButton, bool down) {
    // Numbers out of range and pads already pulled out are ignored.
    if (pad >= 0 && pad < static_cast<int>(virtualPads.size()) && virtualPads[static_cast<size_t>(pad)])
        SDL_JoystickSetVirtualButton(virtualPads[static_cast<size_t>(pad)], padButton, down ? 1 : 0);
}

void SdlKit::SetVirtualPadStick(int pad, bool y, int value) {
    // The value is clamped before it is narrowed: 40000 becomes 32767, where a bare cast to 16
    // bits would wrap to -25536 and push the stick the other way.
    if (pad >= 0 && pad < static_cast<int>(virtualPads.size()) && virtualPads[static_cast<size_t>(pad)])
        SDL_JoystickSetVirtualAxis(virtualPads[static_cast<size_t>(pad)],
                                   y ? SDL_CONTROLLER_AXIS_LEFTY : SDL_CONTROLLER_AXIS_LEFTX,
                                   static_cast<Sint16>(std::clamp(value, -32768, 32767)));
}

void SdlKit::UnplugVirtualPad(int pad) {
    if (pad < 0 || pad >= static_cast<int>(virtualPads.size()) || !virtualPads[static_cast<size_t>(pad)]) return;
    // A reference, so that setting it to null below empties the slot itself.
    SDL_Joystick*& joystick = virtualPads[static_cast<size_t>(pad)];
    // Its device index now: pads pulled out before it moved it down.
    const SDL_JoystickID id = SDL_JoystickInstanceID(joystick);
    // The index is looked up by instance ID while the joystick is still open; it stays -1 when SDL
    // no longer lists the device, and then there is nothing to detach.
    int index = -1;
    for (int i = 0; i < SDL_NumJoysticks(); ++i)
        if (SDL_JoystickGetDeviceInstanceID(i) == id) index = i;
    SDL_JoystickClose(joystick);
    joystick = nullptr;
    if (index >= 0) SDL_JoystickDetachVirtual(index);
}

void SdlKit::PushKey(int sdlKeycode, bool alt) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = sdlKeycode;
    // The modifier travels inside the event, so Alt+Enter needs no separate Alt press.
    e.key.keysym.mod = alt ? KMOD_LALT : KMOD_NONE;
    e.key.state = SDL_PRESSED;
    SDL_PushEvent(&e);
}

void SdlKit::PushText(const std::string& utf8) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    // SDL2's text event holds a fixed 32 bytes with the terminator, so keep each call to 31 bytes
    // of UTF-8; anything longer is cut there, even inside a character.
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

void SdlKit::ResizeWindow(int w, int h) { SDL_SetWindowSize(window->window.get(), w, h); }

bool SdlKit::SharpScaling() const {
    // Without a back buffer, or when SDL cannot tell the mode, the answer is false.
    SDL_ScaleMode mode = SDL_ScaleModeLinear;
    return window->target && SDL_GetTextureScaleMode(window->target.get(), &mode) == 0 && mode == SDL_ScaleModeNearest;
}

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

bool SdlKit::PlugVirtualPad() {
    if (virtualPad >= 0) return true;
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "hiryo virtual pad";
    virtualPad = SDL_JoystickAttachVirtualEx(&desc);
    if (virtualPad < 0) return false;
    virtualJoystick = SDL_JoystickOpen(virtualPad);
    if (virtualJoystick && SDL_IsGameController(virtualPad)) return true;
    UnplugVirtualPad();
    return false;
}

void SdlKit::SetVirtualPadButton(int padButton, bool down) {
    if (virtualJoystick) SDL_JoystickSetVirtualButton(virtualJoystick, padButton, down ? 1 : 0);
}

void SdlKit::SetVirtualPadStick(bool y, int value) {
    if (virtualJoystick)
        SDL_JoystickSetVirtualAxis(virtualJoystick, y ? SDL_CONTROLLER_AXIS_LEFTY : SDL_CONTROLLER_AXIS_LEFTX,
                                   static_cast<Sint16>(std::clamp(value, -32768, 32767)));
}

void SdlKit::UnplugVirtualPad() {
    if (virtualJoystick) SDL_JoystickClose(virtualJoystick);
    virtualJoystick = nullptr;
    if (virtualPad >= 0) SDL_JoystickDetachVirtual(virtualPad);
    virtualPad = -1;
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

void SdlKit::ResizeWindow(int w, int h) { SDL_SetWindowSize(window->window.get(), w, h); }

bool SdlKit::SharpScaling() const {
    SDL_ScaleMode mode = SDL_ScaleModeLinear;
    return window->target && SDL_GetTextureScaleMode(window->target.get(), &mode) == 0 && mode == SDL_ScaleModeNearest;
}

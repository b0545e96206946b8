#include "platform/SdlKit.h"

#include <SDL.h>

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

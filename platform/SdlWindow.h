// SdlWindow: the window, renderer and back buffer that the real kit's
// screen, images, fonts, input and desktop share, with the blending and
// colour modulation every draw uses. Included by the SDL parts' sources
// only: it is the SDL side of the kit.
#pragma once

#include <SDL.h>

#include <memory>
#include <string>

#include "platform/KitPart.h"
#include "platform/SdlScreen.h"

struct SdlDeleter {
    void operator()(SDL_Window* p) const { SDL_DestroyWindow(p); }
    void operator()(SDL_Renderer* p) const { SDL_DestroyRenderer(p); }
    void operator()(SDL_Texture* p) const { SDL_DestroyTexture(p); }
    void operator()(SDL_Surface* p) const { SDL_FreeSurface(p); }
};
template <class T>
using SdlPtr = std::unique_ptr<T, SdlDeleter>;

std::string LowerCase(std::string s);

struct SdlWindow {
    KitConfig config;
    SdlPtr<SDL_Window> window;
    SdlPtr<SDL_Renderer> renderer;
    SdlPtr<SDL_Texture> target;  // the 960x540 back buffer
    bool sdlUp = false;
    bool runWhenInactive = false;
    bool drawing = true;                         // off: draw calls and presents do nothing
    bool nearest = false, scaleModeSet = false;  // the back buffer's sampling when presented
    long frames = 0;                             // presented so far
    bool composed = false;                       // the window's buffer holds this frame

    BlendMode blend = BlendMode::None;
    int blendParam = 255;
    SDL_Color bright{255, 255, 255, 255};

    ~SdlWindow() { Close(); }

    // Starts SDL's video and opens the window; false (said on stderr) when it cannot.
    bool Open(const KitConfig& config);
    void Close();

    // Sets a texture up for drawing with the current blending and modulation.
    void Prepare(SDL_Texture* t) const;
    // The alpha boxes, lines and quadrilaterals are drawn with.
    Uint8 Alpha() const;
    // The letterboxed rectangle of the window that shows the back buffer.
    FrameLayout Layout() const;
    void ToggleFullscreen();
};

// Decodes image bytes with the transparent colour key (255, 0, 255) made
// transparent; null when they do not decode.
SdlPtr<SDL_Surface> DecodeImage(const std::string& bytes);
// The same for a game image file: one that must not or cannot be decoded
// is said once.
SdlPtr<SDL_Surface> DecodeImageFile(const std::string& path, const std::string& bytes);

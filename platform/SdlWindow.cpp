/*
 * Owns SDL's video, the window, the renderer and the back buffer, from Open to Close, and holds
 * the blend state that draws read. Open builds them in order of dependence, and any failure on the
 * way goes through Close, which copes with a half-built window. Prepare and Alpha turn the same
 * blend state into SDL settings, one for textures and the other for plain shapes. The image
 * decoders at the end need no window and return surfaces owned by the caller.
 */
#include "platform/SdlWindow.h"

#include <SDL_image.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>

#include "platform/DataFiles.h"
#include "platform/PngFile.h"

std::string LowerCase(std::string s) {
    // The cast matters: tolower is undefined for a negative char, which bytes above 127 can be.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

bool SdlWindow::Open(const KitConfig& cfg) {
    config = cfg;
    // Reports, undoes whatever was already made and gives the false that Open returns.
    auto fail = [&](const std::string& what) {
        std::fprintf(stderr, "hiryo: %s\n", what.c_str());
        Close();
        return false;
    };
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");       // bilinear
    SDL_SetHint(SDL_HINT_IME_SUPPORT_EXTENDED_TEXT, "1");  // whole compositions, not their first 32 bytes
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_TIMER) != 0) return fail(std::string("cannot start SDL: ") + SDL_GetError());
    // Set only after SDL_Init succeeds, so that Close quits only what was started.
    sdlUp = true;
    // Without a display SDL falls back to drivers that show nothing: a game
    // running unseen is a failure unless those drivers were asked for.
    auto env = [](const char* name) {
        // getenv gives null for an unset variable, and a std::string must not be built from null.
        const char* v = std::getenv(name);
        return std::string(v ? v : "");
    };
    const char* requested = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    const char* driver = SDL_GetCurrentVideoDriver();
    // Asked before any window is made, since the driver is known as soon as SDL is up.
    std::string invisible =
        InvisibleVideoDriver(driver ? driver : "", requested ? requested : "", env("DISPLAY"), env("WAYLAND_DISPLAY"));
    if (!invisible.empty()) return fail("cannot open a window: " + invisible);
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN;
#ifdef __EMSCRIPTEN__
    // In a page SDL's software renderer fills the canvas's CSS pixels only:
    // on a high-density screen it would draw into one corner.
    if (const char* asked = SDL_GetHint(SDL_HINT_RENDER_DRIVER); asked && std::string(asked) == "software")
        flags &= ~static_cast<Uint32>(SDL_WINDOW_ALLOW_HIGHDPI);
#endif
    window.reset(SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, config.width,
                                  config.height, flags));
    if (!window) return fail(std::string("cannot open a window: ") + SDL_GetError());
    // Presents wait for the display's refresh where the renderer can (no
    // tearing); the game's own pacer still sets the frame rate.
    const Uint32 accelerated = SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE;
    renderer.reset(SDL_CreateRenderer(window.get(), -1, accelerated | SDL_RENDERER_PRESENTVSYNC));
    // Each step gives something up: first the wait for refresh, then acceleration. Open fails only
    // when the software renderer cannot be made either.
    if (!renderer) renderer.reset(SDL_CreateRenderer(window.get(), -1, accelerated));
    if (!renderer) renderer.reset(SDL_CreateRenderer(window.get(), -1, SDL_RENDERER_SOFTWARE));
    if (!renderer) return fail(std::string("cannot create a renderer: ") + SDL_GetError());
    target.reset(SDL_CreateTexture(renderer.get(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, config.width,
                                   config.height));
    if (!target) return fail(std::string("cannot create the back buffer: ") + SDL_GetError());
    // The back buffer is the target from the start, and is cleared because a new texture's
    // contents are undefined.
    SDL_SetRenderTarget(renderer.get(), target.get());
    SDL_SetRenderDrawColor(renderer.get(), 0, 0, 0, 255);
    SDL_RenderClear(renderer.get());
    // Shown once the renderer exists, so that making one never remaps the window.
    SDL_ShowWindow(window.get());

    IMG_Init(IMG_INIT_PNG);
    std::string icon;
    // The icon is optional: a file that cannot be read or decoded leaves the window without it,
    // and Open still succeeds.
    if (datafiles::Read(config.iconPath, icon))
        if (auto s = DecodeImageFile(config.iconPath, icon)) SDL_SetWindowIcon(window.get(), s.get());
    return true;
}

// Goes from the dependent to what it depends on: destroying a renderer also frees its textures, so
// the back buffer must go first, and SDL itself last. A second call finds null pointers and sdlUp
// false, and does nothing.
void SdlWindow::Close() {
    target.reset();
    // The next back buffer starts with SDL's default sampling, so Compose must set the mode again
    // even if nearest has not changed.
    scaleModeSet = false;
    renderer.reset();
    window.reset();
    if (sdlUp) {
        IMG_Quit();
        SDL_Quit();
        sdlUp = false;
    }
}

// A texture keeps its modulation and blend mode between draws, so all three are set every time;
// otherwise the last draw's settings would carry over.
void SdlWindow::Prepare(SDL_Texture* t) const {
    SDL_SetTextureColorMod(t, bright.r, bright.g, bright.b);
    switch (blend) {
    case BlendMode::None:
        // None still blends by the texture's own alpha, so the parts made transparent by the
        // colour key stay unseen; only the extra alpha is fixed at 255.
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        SDL_SetTextureAlphaMod(t, 255);
        break;
    case BlendMode::Alpha:
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        // Clamped before narrowing: 300 becomes 255, where the cast alone would wrap to 44.
        SDL_SetTextureAlphaMod(t, static_cast<Uint8>(std::clamp(blendParam, 0, 255)));
        break;
    case BlendMode::Add:
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_ADD);
        SDL_SetTextureAlphaMod(t, static_cast<Uint8>(std::clamp(blendParam, 0, 255)));
        break;
    }
}

Uint8 SdlWindow::Alpha() const {
    return static_cast<Uint8>(blend == BlendMode::None ? 255 : std::clamp(blendParam, 0, 255));
}

FrameLayout SdlWindow::Layout() const {
    // The configured size stands in if SDL cannot give the output size. That size is in pixels,
    // which can exceed the window's own units on a high-density screen.
    int ow = config.width, oh = config.height;
    SDL_GetRendererOutputSize(renderer.get(), &ow, &oh);
    return LayoutFrame(ow, oh, config.width, config.height);
}

void SdlWindow::ToggleFullscreen() {
    Uint32 flags = SDL_GetWindowFlags(window.get());
    // Zero returns to a window; the desktop flag keeps the display's current mode, and the picture
    // is scaled to it.
    SDL_SetWindowFullscreen(window.get(), (flags & SDL_WINDOW_FULLSCREEN_DESKTOP) ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

SdlPtr<SDL_Surface> DecodeImage(const std::string& bytes) {
    // The stream reads bytes in place without copying, and the 1 has SDL_image close it whether or
    // not decoding works.
    SdlPtr<SDL_Surface> s(IMG_Load_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1));
    if (!s) return s;
    // The transparent colour key (255, 0, 255), also on images with alpha.
    SdlPtr<SDL_Surface> rgba(SDL_ConvertSurfaceFormat(s.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    if (!rgba) return rgba;
    SDL_LockSurface(rgba.get());
    auto* px = static_cast<Uint32*>(rgba->pixels);
    // Rows may be padded, so the step to the next one comes from the pitch in bytes, not from the
    // width.
    int stride = rgba->pitch / 4;
    for (int y = 0; y < rgba->h; ++y)
        for (int x = 0; x < rgba->w; ++x) {
            Uint32& p = px[y * stride + x];
            // The mask leaves alpha out of the comparison. A match becomes 0, colour included, so
            // smooth scaling has no magenta to mix into the edges.
            if ((p & 0x00FFFFFF) == 0x00FF00FF) p = 0;
        }
    SDL_UnlockSurface(rgba.get());
    return rgba;
}

SdlPtr<SDL_Surface> DecodeImageFile(const std::string& path, const std::string& bytes) {
    // The size is checked first, so an oversized image never reaches the decoder.
    if (std::string why = OversizedImage(bytes); !why.empty()) {
        datafiles::ReportOnce("ignoring the image " + path + ": " + why, "image " + LowerCase(path));
        return nullptr;
    }
    SdlPtr<SDL_Surface> s = DecodeImage(bytes);
    if (!s) datafiles::ReportOnce("cannot decode image " + path + ": " + IMG_GetError(), "image " + LowerCase(path));
    return s;
}

#include "platform/PngFile.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

bool ReadPngPixels(const std::string& path, int& w, int& h, std::vector<uint32_t>& argb) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) return false;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    if (!s) return false;
    w = s->w;
    h = s->h;
    argb.resize(static_cast<size_t>(w) * static_cast<size_t>(h));
    SDL_LockSurface(s);
    for (int y = 0; y < h; ++y)
        std::memcpy(&argb[static_cast<size_t>(y) * static_cast<size_t>(w)],
                    static_cast<const uint8_t*>(s->pixels) + static_cast<size_t>(y) * static_cast<size_t>(s->pitch),
                    static_cast<size_t>(w) * 4);
    SDL_UnlockSurface(s);
    SDL_FreeSurface(s);
    return true;
}

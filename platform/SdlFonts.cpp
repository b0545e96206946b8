/*
 * Text goes through a cache of textures keyed by font, colour and string: Draw looks a text up, a
 * miss rasterises it with a black edge and uploads it, and later frames just copy the texture.
 * Register must come before Create, because fonts are opened from the bytes it keeps. The textures
 * belong to the renderer in the shared window, and the window's frame counter ages them, so Close
 * has to run while that renderer is alive.
 */
#include "platform/SdlFonts.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdio>
#include <map>
#include <unordered_map>

#include "platform/SdlWindow.h"

namespace {

struct FontCloser {
    void operator()(TTF_Font* p) const { TTF_CloseFont(p); }
};
using FontPtr = std::unique_ptr<TTF_Font, FontCloser>;

constexpr int kTextCacheFrames = 120;  // unused texts are dropped after this many frames

}  // namespace

struct SdlFonts::Impl {
    struct Font {
        // The same typeface opened twice: edge has a one-pixel outline set, fill has none.
        FontPtr fill, edge;
        int size;
    };
    struct CachedText {
        SdlPtr<SDL_Texture> texture;
        int w, h;
        long lastUsed;
    };

    std::shared_ptr<SdlWindow> w;
    bool ttfUp = false;
    std::map<int, Font> fonts;
    // SDL_RWFromConstMem does not copy, so open fonts go on reading from this string's memory.
    std::string fontBytes;
    std::unordered_map<std::string, CachedText> textCache;
    long rasterizations = 0;
    long sweptAt = 0;  // the presented frame the cache was last swept at
    int nextHandle = 1;

    SDL_Texture* TextTexture(int font, const std::string& s, KitColor c, int& tw, int& th) {
        // Font 3 in pure red drawing Hi gives the parts 3, 16711680 (255 << 16) and Hi, joined by
        // the separator.
        std::string key = std::to_string(font) + '\x1f' + std::to_string(c.r << 16 | c.g << 8 | c.b) + '\x1f' + s;
        auto it = textCache.find(key);
        if (it == textCache.end()) {
            auto f = fonts.find(font);
            if (f == fonts.end()) return nullptr;
            // Counted before rendering, so attempts that fail count too.
            ++rasterizations;
            SdlPtr<SDL_Surface> edge(TTF_RenderUTF8_Blended(f->second.edge.get(), s.c_str(), SDL_Color{0, 0, 0, 255}));
            SdlPtr<SDL_Surface> fill(
                TTF_RenderUTF8_Blended(f->second.fill.get(), s.c_str(), SDL_Color{c.r, c.g, c.b, 255}));
            if (!edge || !fill) return nullptr;
            // The outline makes the edge surface one pixel larger on each side; starting the fill
            // at 1, 1 centres it in its border.
            SDL_Rect at{1, 1, fill->w, fill->h};
            SDL_SetSurfaceBlendMode(fill.get(), SDL_BLENDMODE_BLEND);
            SDL_BlitSurface(fill.get(), nullptr, edge.get(), &at);
            SdlPtr<SDL_Texture> tex(SDL_CreateTextureFromSurface(w->renderer.get(), edge.get()));
            if (!tex) return nullptr;
            it = textCache.emplace(std::move(key), CachedText{std::move(tex), edge->w, edge->h, w->frames}).first;
        }
        it->second.lastUsed = w->frames;
        tw = it->second.w;
        th = it->second.h;
        return it->second.texture.get();
    }

    // Once a frame has been presented: texts no frame drew for a while go.
    void DropUnusedTexts() {
        // Only the first Draw after the frame count moves sweeps. A text last drawn at frame 100
        // survives frame 220 and can go at 221.
        if (sweptAt == w->frames) return;
        sweptAt = w->frames;
        for (auto it = textCache.begin(); it != textCache.end();)
            it = w->frames - it->second.lastUsed > kTextCacheFrames ? textCache.erase(it) : std::next(it);
    }
};

SdlFonts::SdlFonts(std::shared_ptr<SdlWindow> window) : impl(std::make_unique<Impl>()) { impl->w = std::move(window); }

SdlFonts::~SdlFonts() { Close(); }

bool SdlFonts::Open(const KitConfig&) {
    if (TTF_Init() != 0) {
        std::fprintf(stderr, "hiryo: cannot start SDL_ttf: %s\n", TTF_GetError());
        return false;
    }
    impl->ttfUp = true;
    return true;
}

void SdlFonts::Close() {
    // Before the renderer goes: the cached texts are its textures.
    impl->textCache.clear();
    // Fonts must be closed while SDL_ttf is still up; ttfUp keeps a second Close, as from the
    // destructor, from calling TTF_Quit again.
    impl->fonts.clear();
    impl->sweptAt = 0;
    if (impl->ttfUp) {
        TTF_Quit();
        impl->ttfUp = false;
    }
}

bool SdlFonts::Register(const std::string& fileBytes) {
    if (fileBytes.empty()) return false;
    // Check that the bytes hold a usable typeface before keeping them.
    FontPtr probe(TTF_OpenFontRW(SDL_RWFromConstMem(fileBytes.data(), static_cast<int>(fileBytes.size())), 1, 14));
    // A failed check leaves the earlier typeface in place.
    if (!probe) return false;
    impl->fontBytes = fileBytes;
    return true;
}

int SdlFonts::Create(int size, int /*thickness*/) {
    Impl& m = *impl;
    if (m.fontBytes.empty()) return -1;
    auto open = [&] {
        return FontPtr(
            TTF_OpenFontRW(SDL_RWFromConstMem(m.fontBytes.data(), static_cast<int>(m.fontBytes.size())), 1, size));
    };
    Impl::Font f{open(), open(), size};
    if (!f.fill || !f.edge) return -1;
    TTF_SetFontOutline(f.edge.get(), 1);
    int handle = m.nextHandle++;
    m.fonts[handle] = std::move(f);
    return handle;
}

void SdlFonts::Delete(int handle) {
    Impl& m = *impl;
    // The separator is part of the prefix, so deleting font 1 leaves the texts of font 12.
    std::string prefix = std::to_string(handle) + '\x1f';
    for (auto it = m.textCache.begin(); it != m.textCache.end();)
        it = it->first.compare(0, prefix.size(), prefix) == 0 ? m.textCache.erase(it) : std::next(it);
    m.fonts.erase(handle);
}

void SdlFonts::Draw(int font, int x, int y, const std::string& text, KitColor color) {
    if (text.empty() || !impl->w->renderer || !impl->w->drawing) return;
    impl->DropUnusedTexts();
    int w, h;
    SDL_Texture* t = impl->TextTexture(font, text, color, w, h);
    if (!t) return;
    impl->w->Prepare(t);
    // Shifted back by the outline's pixel, so that the letters themselves start at x, y.
    SDL_Rect dst{x - 1, y - 1, w, h};
    SDL_RenderCopy(impl->w->renderer.get(), t, nullptr, &dst);
}

int SdlFonts::Width(int font, const std::string& text) {
    auto f = impl->fonts.find(font);
    int w = 0, h = 0;
    if (f == impl->fonts.end() || text.empty()) return 0;
    // Measured on the fill font, so the outline's border is not counted.
    TTF_SizeUTF8(f->second.fill.get(), text.c_str(), &w, &h);
    return w;
}

long SdlFonts::GlyphRasterizations() const { return impl->rasterizations; }

/*
 * Each handle names a rectangle of a texture, and the drawing calls copy it to the renderer of the
 * shared window. Load and LoadBytes decode a picture and upload it through AddTexture; LoadCells
 * cuts one such picture into many handles. Drawing does nothing when the handle is unknown or no
 * frame is being drawn, and calls the window's Prepare on the texture first, except DrawQuad,
 * which sets the blend itself. Textures need a live renderer, so Close must come before it is
 * destroyed. ReadPixels stands apart and uses neither handles nor renderer.
 */
#include "platform/SdlImages.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>
#include <set>

#include "platform/DataFiles.h"
#include "platform/SdlWindow.h"

struct SdlImages::Impl {
    // A shared texture and the rectangle of it that a handle shows.
    struct Image {
        // Counted, so the texture is freed with the last handle that shows it.
        std::shared_ptr<SDL_Texture> texture;
        SDL_Rect src;
    };

    std::shared_ptr<SdlWindow> w;
    std::map<int, Image> images;
    std::set<std::string> undecodable;  // image files not tried again (the decoder prints too)
    // Only ever grows, so a deleted handle is not given out again.
    int nextHandle = 1;

    const Image* Find(int handle) const {
        auto it = images.find(handle);
        return it == images.end() || !it->second.texture ? nullptr : &it->second;
    }

    int AddTexture(const SdlPtr<SDL_Surface>& surface) {
        SdlPtr<SDL_Texture> t(SDL_CreateTextureFromSurface(w->renderer.get(), surface.get()));
        if (!t) return -1;
        int handle = nextHandle++;
        images[handle] = {std::shared_ptr<SDL_Texture>(t.release(), SdlDeleter()), {0, 0, surface->w, surface->h}};
        return handle;
    }
};

SdlImages::SdlImages(std::shared_ptr<SdlWindow> window) : impl(std::make_unique<Impl>()) {
    impl->w = std::move(window);
}

SdlImages::~SdlImages() { Close(); }

void SdlImages::Close() {
    // Before the renderer goes: its textures go with it.
    impl->images.clear();
    impl->undecodable.clear();
}

int SdlImages::Load(const std::string& path) {
    Impl& m = *impl;
    std::string bytes;
    // Keyed in lower case, so spellings of a path that differ in case count as one file. A file
    // that cannot be read is not remembered, and a later call tries it again.
    if (!m.w->renderer || m.undecodable.count(LowerCase(path)) || !datafiles::Read(path, bytes)) return -1;
    auto s = DecodeImageFile(path, bytes);
    if (!s) {
        m.undecodable.insert(LowerCase(path));
        return -1;
    }
    int handle = m.AddTexture(s);
    if (handle < 0) datafiles::ReportOnce("cannot make a texture of " + path + ": " + SDL_GetError());
    return handle;
}

// Cells come row by row, and leftovers at the right and bottom are dropped: a 100x64 sheet in
// 32x32 cells gives 3 columns, 2 rows and 6 handles.
std::vector<int> SdlImages::LoadCells(const std::string& path, int cellW, int cellH) {
    Impl& m = *impl;
    std::vector<int> cells;
    int whole = Load(path);
    if (whole < 0 || cellW <= 0 || cellH <= 0) return cells;
    // This copy keeps the texture alive while the whole sheet's handle is erased and the cells
    // take their shares.
    Impl::Image img = m.images[whole];
    m.images.erase(whole);
    int cols = img.src.w / cellW, rows = img.src.h / cellH;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            int handle = m.nextHandle++;
            m.images[handle] = {img.texture, {c * cellW, r * cellH, cellW, cellH}};
            cells.push_back(handle);
        }
    return cells;
}

int SdlImages::LoadBytes(const std::string& png) {
    if (!impl->w->renderer || png.empty()) return -1;
    auto s = DecodeImage(png);
    return s ? impl->AddTexture(s) : -1;
}

bool SdlImages::Size(int handle, int& w, int& h) {
    const Impl::Image* img = impl->Find(handle);
    if (!img) return false;
    w = img->src.w;
    h = img->src.h;
    return true;
}

void SdlImages::Delete(int handle) { impl->images.erase(handle); }

void SdlImages::Draw(int handle, int x, int y, bool mirrored) {
    const Impl::Image* img = impl->Find(handle);
    if (!img) return;
    DrawRect(handle, x, y, 0, 0, img->src.w, img->src.h, mirrored);
}

void SdlImages::DrawRect(int handle, int x, int y, int srcX, int srcY, int w, int h, bool mirrored) {
    const Impl::Image* img = impl->Find(handle);
    if (!img || w <= 0 || h <= 0 || !impl->w->drawing) return;
    // Clip the source to the handle's own rectangle.
    SDL_Rect src{img->src.x + srcX, img->src.y + srcY, w, h};
    SDL_Rect bounds = img->src, clipped;
    if (!SDL_IntersectRect(&src, &bounds, &clipped)) return;
    // Where clipping cut the left side, the visible part moves right, but mirrored the cut lies on
    // the other side. With a 32 wide image, srcX -4 and w 16, 12 columns stay: dx is 4 plain and 0
    // mirrored.
    int dx = mirrored ? (src.x + src.w) - (clipped.x + clipped.w) : clipped.x - src.x;
    SDL_Rect dst{x + dx, y + (clipped.y - src.y), clipped.w, clipped.h};
    impl->w->Prepare(img->texture.get());
    SDL_RenderCopyEx(impl->w->renderer.get(), img->texture.get(), &clipped, &dst, 0, nullptr,
                     mirrored ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
}

void SdlImages::DrawRotated(int handle, int cx, int cy, double scale, double angle, bool mirrored) {
    const Impl::Image* img = impl->Find(handle);
    if (!img || !impl->w->drawing) return;
    // cx, cy is the centre: a 32x32 image at scale 2 on 100, 100 fills 64x64 from 68, 68. The
    // angle comes in radians and SDL wants degrees.
    double w = img->src.w * scale, h = img->src.h * scale;
    SDL_FRect dst{static_cast<float>(cx - w / 2), static_cast<float>(cy - h / 2), static_cast<float>(w),
                  static_cast<float>(h)};
    impl->w->Prepare(img->texture.get());
    SDL_RenderCopyExF(impl->w->renderer.get(), img->texture.get(), &img->src, &dst, angle * 180.0 / M_PI, nullptr,
                      mirrored ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
}

void SdlImages::DrawStretched(int handle, int x1, int y1, int x2, int y2) {
    const Impl::Image* img = impl->Find(handle);
    if (!img || !impl->w->drawing) return;
    // The size must not be negative, so swapped corners become a flip: x1 50 and x2 10 give x 10,
    // width 40, mirrored.
    SDL_Rect dst{std::min(x1, x2), std::min(y1, y2), std::abs(x2 - x1), std::abs(y2 - y1)};
    impl->w->Prepare(img->texture.get());
    SDL_RenderCopyEx(
        impl->w->renderer.get(), img->texture.get(), &img->src, &dst, 0, nullptr,
        static_cast<SDL_RendererFlip>((x2 < x1 ? SDL_FLIP_HORIZONTAL : 0) | (y2 < y1 ? SDL_FLIP_VERTICAL : 0)));
}

void SdlImages::DrawQuad(int handle, int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) {
    const Impl::Image* img = impl->Find(handle);
    if (!img || !impl->w->drawing) return;
    int tw = 1, th = 1;
    SDL_QueryTexture(img->texture.get(), nullptr, nullptr, &tw, &th);
    // Texture coordinates run from 0 to 1 over the whole texture, not the cell: a cell at x 32, 32
    // wide, on a 128 wide texture gets u0 0.25 and u1 0.5.
    float u0 = static_cast<float>(img->src.x) / tw, v0 = static_cast<float>(img->src.y) / th;
    float u1 = static_cast<float>(img->src.x + img->src.w) / tw, v1 = static_cast<float>(img->src.y + img->src.h) / th;
    SdlWindow& m = *impl->w;
    SDL_Color c{m.bright.r, m.bright.g, m.bright.b, m.Alpha()};
    SDL_Vertex v[4] = {
        {{static_cast<float>(x1), static_cast<float>(y1)}, c, {u0, v0}},
        {{static_cast<float>(x2), static_cast<float>(y2)}, c, {u1, v0}},
        {{static_cast<float>(x3), static_cast<float>(y3)}, c, {u1, v1}},
        {{static_cast<float>(x4), static_cast<float>(y4)}, c, {u0, v1}},
    };
    // Two triangles sharing the diagonal from corner 1 to corner 3, so the corners must be given
    // in order around the quad.
    int idx[6] = {0, 1, 2, 0, 2, 3};
    SDL_SetTextureBlendMode(img->texture.get(), m.blend == BlendMode::Add ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(img->texture.get(), 255, 255, 255);
    SDL_SetTextureAlphaMod(img->texture.get(), 255);
    SDL_RenderGeometry(m.renderer.get(), img->texture.get(), v, 4, idx, 6);
}

bool SdlImages::ReadPixels(const std::string& path, int& w, int& h, std::vector<uint32_t>& argb) {
    SdlPtr<SDL_Surface> loaded(IMG_Load(path.c_str()));
    if (!loaded) return false;
    SdlPtr<SDL_Surface> s(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    if (!s) return false;
    w = s->w;
    h = s->h;
    argb.resize(static_cast<size_t>(w) * static_cast<size_t>(h));
    SDL_LockSurface(s.get());
    // Row by row, because a surface's pitch may be wider than w * 4 bytes, while argb is packed.
    for (int y = 0; y < h; ++y)
        std::memcpy(&argb[static_cast<size_t>(y) * static_cast<size_t>(w)],
                    static_cast<const uint8_t*>(s->pixels) + static_cast<size_t>(y) * static_cast<size_t>(s->pitch),
                    static_cast<size_t>(w) * 4);
    SDL_UnlockSurface(s.get());
    return true;
}

#include "platform/NullKit.h"

#include <cstdio>

#include "platform/DataFiles.h"
#include "platform/PngFile.h"

namespace {

// The header's size, for an image the game could load (else reported once).
bool PngSize(const std::string& path, const std::string& bytes, int& w, int& h) {
    if (!PngHeaderSize(bytes, w, h)) return false;
    std::string why = OversizedImage(bytes);
    if (why.empty()) return true;
    if (!path.empty()) datafiles::ReportOnce("ignoring the image " + path + ": " + why, "image " + path);
    return false;
}

}  // namespace

void NullKit::Sleep(int ms) {
    if (ms <= 0) return;
    clock += ms;
    sleptMs += ms;
    lastSleep = ms;
}

int NullKit::Rand(int n) {
    if (n <= 0) return 0;
    return std::uniform_int_distribution<int>(0, n)(rng);
}

int NullKit::LoadImage(const std::string& path) {
    std::string bytes;
    int w, h;
    if (!datafiles::Read(path, bytes) || !PngSize(path, bytes, w, h)) return -1;
    int handle = nextHandle++;
    images[handle] = {w, h, path};
    return handle;
}

std::vector<int> NullKit::LoadCells(const std::string& path, int cellW, int cellH) {
    std::vector<int> cells;
    int whole = LoadImage(path);
    if (whole < 0 || cellW <= 0 || cellH <= 0) return cells;
    Image img = images[whole];
    images.erase(whole);
    int count = (img.w / cellW) * (img.h / cellH);
    for (int i = 0; i < count; ++i) {
        int handle = nextHandle++;
        images[handle] = {cellW, cellH, path, i};
        cells.push_back(handle);
    }
    return cells;
}

bool NullKit::ImageSize(int handle, int& w, int& h) {
    auto it = images.find(handle);
    if (it == images.end()) return false;
    w = it->second.w;
    h = it->second.h;
    return true;
}

int NullKit::CreateFont(int size, int) {
    int handle = nextHandle++;
    fonts[handle] = size;
    return handle;
}

void NullKit::ClearScreen() {
    texts.clear();
    drawn.clear();
}

void NullKit::Record(DrawKind kind, int handle, int x, int y, int srcX, int srcY, int w, int h, int x2, int y2,
                     bool mirrored, double scale, double angle) {
    if (!recordDraws) return;
    auto it = images.find(handle);
    if (it == images.end()) return;
    ++drawsByImage[handle];
    if (w < 0) {
        w = it->second.w;
        h = it->second.h;
    }
    drawn.push_back(DrawnImage{kind, handle, it->second.path, it->second.cell, x, y, srcX, srcY, w, h, x2, y2,
                               mirrored, scale, angle, blend, blendParam, bright, {}, false});
}

void NullKit::DrawImage(int handle, int x, int y, bool mirrored) {
    Record(DrawKind::Point, handle, x, y, 0, 0, -1, -1, 0, 0, mirrored);
}

void NullKit::DrawImageRect(int handle, int x, int y, int srcX, int srcY, int w, int h, bool mirrored) {
    Record(DrawKind::Rect, handle, x, y, srcX, srcY, w, h, 0, 0, mirrored);
}

void NullKit::DrawImageRotated(int handle, int cx, int cy, double scale, double angle, bool mirrored) {
    Record(DrawKind::Rotated, handle, cx, cy, 0, 0, -1, -1, 0, 0, mirrored, scale, angle);
}

void NullKit::DrawImageStretched(int handle, int x1, int y1, int x2, int y2) {
    Record(DrawKind::Stretched, handle, x1, y1, 0, 0, -1, -1, x2, y2, false);
}

void NullKit::DrawImageQuad(int handle, int x1, int y1, int x2, int y2, int, int, int, int) {
    Record(DrawKind::Quad, handle, x1, y1, 0, 0, -1, -1, x2, y2, false);
}

void NullKit::DrawBox(int x1, int y1, int x2, int y2, KitColor color, bool filled) {
    if (!recordDraws) return;
    drawn.push_back(DrawnImage{DrawKind::Box, -1, "", -1, x1, y1, 0, 0, x2 - x1, y2 - y1, x2, y2, false, 1.0, 0.0,
                               blend, blendParam, bright, color, filled});
}

std::vector<NullKit::DrawnImage> NullKit::DrawsOf(const std::string& path) const {
    std::vector<DrawnImage> out;
    for (const DrawnImage& d : drawn)
        if (d.path == path) out.push_back(d);
    return out;
}

std::string NullKit::ImagePath(int handle) const {
    auto it = images.find(handle);
    return it == images.end() ? std::string() : it->second.path;
}

void NullKit::DrawText(int font, int x, int y, const std::string& text, KitColor color) {
    if (!recordDraws) return;
    texts.push_back({font, x, y, text, color});
}

int NullKit::TextWidth(int font, const std::string& text) {
    // Half the size per ASCII character, the whole size per other character.
    auto it = fonts.find(font);
    int size = it == fonts.end() ? 14 : it->second;
    int width = 0;
    for (size_t i = 0; i < text.size();) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        size_t len = c < 0x80 ? 1 : c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : 2;
        width += c < 0x80 ? size / 2 : size;
        i += len;
    }
    return width;
}

int NullKit::LoadSound(const std::string& path) {
    if (!datafiles::Exists(path)) return -1;
    int handle = nextHandle++;
    sounds[handle].path = path;
    sounds[handle].readyAtFrame = presented + soundLoadFrames;
    return handle;
}

bool NullKit::SoundReady(int handle) {
    auto it = sounds.find(handle);
    return it != sounds.end() && presented >= it->second.readyAtFrame;
}

void NullKit::PlaySound(int handle, PlayMode mode) {
    auto it = sounds.find(handle);
    if (it == sounds.end() || presented < it->second.readyAtFrame || undecodable.count(it->second.path)) return;
    it->second.playing = true;
    it->second.mode = mode;
    it->second.startedAt = clock;
    ++it->second.plays;
}

void NullKit::StopSound(int handle) {
    auto it = sounds.find(handle);
    if (it != sounds.end()) it->second.playing = false;
}

bool NullKit::SoundPlaying(int handle) {
    auto it = sounds.find(handle);
    if (it == sounds.end() || !it->second.playing) return false;
    if (it->second.mode == PlayMode::Once && clock - it->second.startedAt >= soundLengthMs)
        it->second.playing = false;
    return it->second.playing;
}

void NullKit::SetSoundVolume(int handle, int volume) {
    auto it = sounds.find(handle);
    if (it != sounds.end()) it->second.volume = volume;
}

int NullKit::SoundPosition(int handle) {
    auto it = sounds.find(handle);
    if (it == sounds.end() || !it->second.playing) return 0;
    return clock - it->second.startedAt;
}

bool NullKit::SaveScreenshot(int x1, int y1, int x2, int y2, const std::string& path) {
    // A valid PNG header of the right size, so that readers find an image.
    static const unsigned char head[16] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    std::string bytes(reinterpret_cast<const char*>(head), sizeof head);
    for (int v : {x2 - x1, y2 - y1})
        for (int s = 24; s >= 0; s -= 8) bytes += static_cast<char>((v >> s) & 0xFF);
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
    return true;
}

int NullKit::LoadImageBytes(const std::string& png) {
    int w, h;
    if (!PngSize("", png, w, h)) return -1;
    int handle = nextHandle++;
    images[handle] = {w, h, "", -1};
    return handle;
}

/*
 * Turns PNG headers into handles with a size, kept in the kit, and passes draws on to the kit's
 * Record. Files and bytes in memory go through the same size check before they get a handle. No
 * pixels are held, so a cell is just a size, a path and an index.
 */
#include "platform/NullImages.h"

#include "platform/DataFiles.h"
#include "platform/NullKit.h"
#include "platform/PngFile.h"

namespace {

// The header's size, for an image the game could load (else reported once).
bool PngSize(const std::string& path, const std::string& bytes, int& w, int& h) {
    if (!PngHeaderSize(bytes, w, h)) return false;
    std::string why = OversizedImage(bytes);
    if (why.empty()) return true;
    // Images from bytes have no path to name, so they are refused without a report.
    if (!path.empty()) datafiles::ReportOnce("ignoring the image " + path + ": " + why, "image " + path);
    return false;
}

}  // namespace

int NullImages::Load(const std::string& path) {
    std::string bytes;
    int w, h;
    // The header is all the null kit looks at.
    if (!datafiles::ReadHead(path, kPngHeaderBytes, bytes) || !PngSize(path, bytes, w, h)) return -1;
    return Add(path, w, h);
}

int NullImages::Add(const std::string& path, int w, int h) {
    int handle = k.nextHandle++;
    k.images[handle] = {w, h, path};
    return handle;
}

std::vector<int> NullImages::LoadCells(const std::string& path, int cellW, int cellH) {
    std::vector<int> cells;
    int whole = Load(path);
    // Cell sizes of 0 must not reach the division below.
    if (whole < 0 || cellW <= 0 || cellH <= 0) return cells;
    // Copied, because the erase destroys the entry; only the cells keep handles.
    NullKit::Image img = k.images[whole];
    k.images.erase(whole);
    // Partial cells at the right and bottom are dropped: 100 x 64 in cells of 32 x 32 gives 3 * 2
    // = 6, numbered 0 to 5.
    int count = (img.w / cellW) * (img.h / cellH);
    for (int i = 0; i < count; ++i) {
        int handle = k.nextHandle++;
        k.images[handle] = {cellW, cellH, path, i};
        cells.push_back(handle);
    }
    return cells;
}

int NullImages::LoadBytes(const std::string& png) {
    int w, h;
    if (!PngSize("", png, w, h)) return -1;
    return Add("", w, h);
}

bool NullImages::Size(int handle, int& w, int& h) {
    auto it = k.images.find(handle);
    if (it == k.images.end()) return false;
    w = it->second.w;
    h = it->second.h;
    return true;
}

void NullImages::Delete(int handle) { k.images.erase(handle); }

void NullImages::Draw(int handle, int x, int y, bool mirrored) {
    // The width of -1 makes Record fill in the image's own size.
    k.Record(NullKit::DrawKind::Point, handle, x, y, 0, 0, -1, -1, 0, 0, mirrored);
}

void NullImages::DrawRect(int handle, int x, int y, int srcX, int srcY, int w, int h, bool mirrored) {
    k.Record(NullKit::DrawKind::Rect, handle, x, y, srcX, srcY, w, h, 0, 0, mirrored);
}

void NullImages::DrawRotated(int handle, int cx, int cy, double scale, double angle, bool mirrored) {
    k.Record(NullKit::DrawKind::Rotated, handle, cx, cy, 0, 0, -1, -1, 0, 0, mirrored, scale, angle);
}

void NullImages::DrawStretched(int handle, int x1, int y1, int x2, int y2) {
    k.Record(NullKit::DrawKind::Stretched, handle, x1, y1, 0, 0, -1, -1, x2, y2, false);
}

void NullImages::DrawQuad(int handle, int x1, int y1, int x2, int y2, int, int, int, int) {
    // Only the first two of the four corners are recorded.
    k.Record(NullKit::DrawKind::Quad, handle, x1, y1, 0, 0, -1, -1, x2, y2, false);
}

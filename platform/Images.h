// Images: image files loaded as handles and drawn on the screen with its
// blending and colour modulation. Handles are positive; -1 means no image
// (drawing it does nothing).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/KitPart.h"

class Images : public KitPart {
public:
    virtual int Load(const std::string& path) = 0;
    // Cuts an image file into cells of cellW x cellH, row by row.
    virtual std::vector<int> LoadCells(const std::string& path, int cellW, int cellH) = 0;
    // Makes an image from PNG bytes held in memory (record screenshots).
    virtual int LoadBytes(const std::string& png) = 0;
    virtual bool Size(int handle, int& w, int& h) = 0;
    virtual void Delete(int handle) = 0;

    virtual void Draw(int handle, int x, int y, bool mirrored = false) = 0;
    virtual void DrawRect(int handle, int x, int y, int srcX, int srcY, int w, int h, bool mirrored = false) = 0;
    // Centred at (cx, cy), scaled and rotated (radians).
    virtual void DrawRotated(int handle, int cx, int cy, double scale, double angle, bool mirrored = false) = 0;
    // Stretched onto the rectangle (x1, y1)-(x2, y2).
    virtual void DrawStretched(int handle, int x1, int y1, int x2, int y2) = 0;
    // Stretched onto a quadrilateral (corners clockwise from top-left).
    virtual void DrawQuad(int handle, int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) = 0;

    // A PNG file's pixels as 0xAARRGGBB, row by row (comparing frames with
    // reference images); false when it is not a readable PNG.
    virtual bool ReadPixels(const std::string& path, int& w, int& h, std::vector<uint32_t>& argb) = 0;
};

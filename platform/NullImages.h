// NullImages: images known by their PNG header's size only; every draw is
// noted with the screen's blending and modulation in the NullKit's record.
#pragma once

#include "platform/Images.h"

class NullKit;

class NullImages : public Images {
public:
    explicit NullImages(NullKit& world) : k(world) {}

    int Load(const std::string& path) override;
    std::vector<int> LoadCells(const std::string& path, int cellW, int cellH) override;
    int LoadBytes(const std::string& png) override;
    bool Size(int handle, int& w, int& h) override;
    void Delete(int handle) override;
    void Draw(int handle, int x, int y, bool mirrored) override;
    void DrawRect(int handle, int x, int y, int srcX, int srcY, int w, int h, bool mirrored) override;
    void DrawRotated(int handle, int cx, int cy, double scale, double angle, bool mirrored) override;
    void DrawStretched(int handle, int x1, int y1, int x2, int y2) override;
    void DrawQuad(int handle, int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) override;
    // Decodes no pixels: false.
    bool ReadPixels(const std::string&, int&, int&, std::vector<uint32_t>&) override { return false; }

protected:
    // A new handle for an image of this size from path.
    int Add(const std::string& path, int w, int h);
    NullKit& k;
};

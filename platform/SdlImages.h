// SdlImages: the real kit's images, textures of the shared renderer; the
// cells of a sheet share its texture.
#pragma once

#include <memory>

#include "platform/Images.h"

// Images are reached by integer handles, kept in a hidden Impl together with the window whose
// renderer owns the textures. A picture is loaded into one or more handles, drawn through them and
// let go by Delete or, for everything at once, by Close, which must run before that renderer is
// destroyed.
struct SdlWindow;

class SdlImages : public Images {
public:
    explicit SdlImages(std::shared_ptr<SdlWindow> window);
    // Defined in the .cpp, where Impl is a complete type that unique_ptr can delete.
    ~SdlImages() override;

    void Close() override;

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
    bool ReadPixels(const std::string& path, int& w, int& h, std::vector<uint32_t>& argb) override;

private:
    struct Impl;
    std::unique_ptr<Impl> impl;
};

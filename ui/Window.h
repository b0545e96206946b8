// CWindow: a framed panel (a border from a 24x24 nine-tile sheet) with
// optional centred text lines.
#pragma once

#include <string>
#include <vector>

#include "kernel/Font.h"
#include "kernel/GameObject.h"
#include "kernel/Texture.h"

class CWindow : public CDraw {
public:
    CWindow();
    // A non-null texture becomes the frame (the window owns it).
    CWindow(C2DTexture* texture, int x, int y, int w, int h);
    CWindow(const std::string& framePath, int x, int y, int w, int h);
    ~CWindow() override;
    CWindow(const CWindow&) = delete;
    CWindow& operator=(const CWindow&) = delete;

    void Draw() override;
    void Finalize() override;  // clears the lines, drops the frame
    virtual void Hide() { visible = false; }

    // Commas split the text; a text without commas splits at newlines.
    void SetText(const std::string& text);
    void SetFrame(const std::string& framePath);
    void DrawBorder() const;

    int x = 0, y = 0, w = 0, h = 0;
    std::vector<std::string> lines;
    CSprite* frame = nullptr;
    CFont* font = nullptr;
    bool visible = false;
};

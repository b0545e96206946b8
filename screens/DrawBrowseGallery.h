// CDrawBrowseGallery: draws the gallery browser's windows and, in the detail
// window, the highlighted material's name, unlock condition and comment.
#pragma once

#include <string>
#include <vector>

#include "kernel/GameObject.h"

class CFont;
class CWindow;

class CDrawBrowseGallery : public CDraw {
public:
    CDrawBrowseGallery(CWindow& listWindow, CWindow& detailWindow);
    ~CDrawBrowseGallery() override;
    CDrawBrowseGallery(const CDrawBrowseGallery&) = delete;
    CDrawBrowseGallery& operator=(const CDrawBrowseGallery&) = delete;
    void Draw() override;

    CFont* font;
    CWindow& listWindow;
    CWindow& detailWindow;
    int highlight = -1;
    bool buttonsShown = false;  // the detail's text stops above its buttons

private:
    // Splits a text into lines no wider than width pixels.
    std::vector<std::string> Wrap(const std::string& text, int width) const;
};

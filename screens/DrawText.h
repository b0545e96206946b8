// CDrawText: the gallery's reading window: a material's text file, or the
// play statistics for the key "Record", with a close button.
#pragma once

#include <string>
#include <vector>

#include "ui/Window.h"

class CButton;

class CDrawText : public CWindow {
public:
    static constexpr size_t kLineBytes = 1024;

    // Sets *openFlag while the window exists.
    CDrawText(bool* openFlag, const std::string& title, const std::string& key);
    ~CDrawText() override;
    void Draw() override;

    std::string title;
    std::string sourcePath;
    bool* openFlag;
    CButton* closeButton;
};

// Whether a gallery key may name a file: not empty, no "/", "\", ".." or NUL.
bool IsPlainFileName(const std::string& key);

// The play statistics page: a label line and a value line per counter, then
// one empty line.
std::vector<std::string> StatisticsLines();

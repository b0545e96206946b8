// CDrawText: the gallery's reading window: a material's text file, or the
// play statistics for the key "Record", with a close button.
#pragma once

#include <string>
#include <vector>

#include "screens/Window.h"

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

// Reads a CP932 text file of the data tree as UTF-8 lines of at most
// maxLineBytes file bytes (longer lines continue as new ones). A file that is
// not text (NUL bytes) or larger than 1 MiB counts as missing: false, with a
// line on stderr.
bool ReadDataText(const std::string& path, size_t maxLineBytes, std::vector<std::string>& lines);

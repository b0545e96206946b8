/*
 * Shows one gallery material in a window that runs and closes itself. The constructor fills lines
 * once, from the counters or from a text file chosen by the key, and Draw prints them and also
 * polls the close button. The caller's open flag is true from the end of construction until
 * destruction, so it must outlive the window.
 */
#include "screens/DrawText.h"

#include "kernel/Canvas.h"
#include "persistence/Gallery.h"
#include "platform/Cp932.h"
#include "platform/DataFiles.h"
#include "platform/DataText.h"
#include "ui/Button.h"

namespace {
// A key as it can be shown on one line of stderr.
std::string Printable(const std::string& key) {
    std::string out = key;
    for (char& c : out)
        if (static_cast<unsigned char>(c) < 0x20) c = '?';
    return out;
}
}  // namespace

// The key becomes part of a path under data/gallery, so separators, "..", a zero byte and the
// empty key are refused.
bool IsPlainFileName(const std::string& key) {
    return !key.empty() && key.find('/') == std::string::npos && key.find('\\') == std::string::npos &&
           key.find("..") == std::string::npos && key.find('\0') == std::string::npos;
}

std::vector<std::string> StatisticsLines() {
    const CGallery& g = Gallery();
    const struct {
        const char* label;
        CGallery::Counter counter;
        const char* unit;
    } rows[] = {
        {"挑戦した回数", CGallery::kRuns, "回"},       {"力尽きた回数", CGallery::kDefeats, "回"},
        {"踏破した回数", CGallery::kClears, "回"},     {"敵を倒した回数", CGallery::kEnemies, "回"},
        {"魔法を使った回数", CGallery::kSpells, "回"}, {"最高到達階数", CGallery::kHighestFloor, "階"},
    };
    std::vector<std::string> lines;
    for (const auto& r : rows) {
        // Label and value take a line each: six counters make twelve lines, and the blank one ends
        // the list.
        lines.push_back(r.label);
        lines.push_back(IntToText(g.Get(r.counter)) + r.unit);
    }
    lines.push_back("");
    return lines;
}

CDrawText::CDrawText(bool* openFlag, const std::string& title, const std::string& key)
    : CWindow("data/image/window/AchieveWindow.png", 32, 32, 896, 476), title(title), openFlag(openFlag) {
    visible = true;
    // This key names no file: its text is made from the gallery's counters.
    if (key == "Record") {
        lines = StatisticsLines();
    } else if (!IsPlainFileName(key)) {
        datafiles::ReportOnce("gallery material \"" + title + "\" has no readable text: its key \"" + Printable(key) +
                              "\" is not a plain file name");
    } else {
        sourcePath = "data/gallery/" + key + ".txt";
        if (!ReadDataText(sourcePath, kLineBytes, lines)) {
            // Drops whatever a failed read may have left.
            lines.clear();
            datafiles::ReportOnce("gallery material \"" + title + "\" shows no text: " + sourcePath +
                                  " is missing or unreadable");
        }
    }
    closeButton = new CButton(x + w - 128, y + h - 32, 120, 24, 5004, false);
    closeButton->SetLabel("閉じる");
    closeButton->back = true;
    // Set even when no text was found: the empty window still opens and has to be closed.
    if (openFlag) *openFlag = true;
}

CDrawText::~CDrawText() {
    // Cleared here, so the owner learns of the end however the window is removed.
    if (openFlag) *openFlag = false;
    delete closeButton;
}

void CDrawText::Draw() {
    DrawBorder();
    if (font) {
        const int step = font->fontSize + 2;
        font->DrawCenteredIn(title, w, x, y, Rgb(232, 232, 0));
        // Lines that would run into the close button's row are left out.
        for (size_t c = 0; c < lines.size(); ++c) {
            int ly = y + 32 + static_cast<int>(c) * step;
            // With a 14 pixel font, line c ends at 64 + 16 * c + 14 and the button starts at 476,
            // so 25 lines fit.
            if (ly + font->fontSize > closeButton->y) break;
            font->DrawCenteredIn(lines[c], w, x, ly, Rgb(255, 255, 255));
        }
    }
    closeButton->Update();
    // Has to stay the last statement, as no member may be used after it.
    if (closeButton->state == CButton::kLeftClicked) Canvas().RemoveDraw(this);  // deletes this window
}

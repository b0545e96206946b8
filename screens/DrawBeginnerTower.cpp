/*
 * Draws the board for the tower that the selected pointer names, reading the number afresh on each
 * Draw. Title and sign come from the tower's sign file and change only through LoadSign, so
 * whoever changes the selection must call that as well. Long sign lines are cut by CutSignLine as
 * they are loaded, not while drawing.
 */
#include "screens/DrawBeginnerTower.h"

#include "kernel/Font.h"
#include "persistence/Save.h"
#include "platform/Cp932.h"
#include "platform/DataFiles.h"
#include "platform/DataText.h"
#include "platform/Kit.h"
#include "screens/BeginnerFiles.h"
#include "ui/Window.h"

bool BeginnerTowerCleared(int index) {
    const auto& flags = SaveRecord().beginnerFlags;
    // An index outside the saved flags counts as not cleared.
    return index >= 0 && static_cast<size_t>(index) < flags.size() && flags[static_cast<size_t>(index)] != 0;
}

std::vector<std::string> CutSignLine(const std::string& utf8) {
    const size_t piece = CDrawBeginnerTower::kSignLineBytes;
    std::string rest = cp932::FromUtf8(utf8);
    // A short line goes back as it came, without the round trip through CP932.
    if (rest.size() <= piece) return {utf8};
    std::vector<std::string> out;
    // A line of 72 bytes gives cuts = 2: two pieces of 36 and then an empty third. The first
    // condition forces those cuts; the second goes on when earlier cuts fell short of 36.
    const size_t cuts = rest.size() / piece;
    while (out.size() < cuts || rest.size() > piece) {
        size_t cut = cp932::CharBoundary(rest, piece);
        if (cut == 0) cut = 1;  // a lone lead byte at the end
        out.push_back(cp932::ToUtf8(rest.substr(0, cut)));
        rest.erase(0, cut);
    }
    out.push_back(cp932::ToUtf8(rest));
    return out;
}

CDrawBeginnerTower::CDrawBeginnerTower(const int* selected)
    : window(new CWindow("data/image/window/window1.png", 64, 32, 832, 476)), font(new CFont(14, 1)),
      selected(selected) {
    window->visible = true;
}

CDrawBeginnerTower::~CDrawBeginnerTower() {
    delete window;
    delete font;
}

void CDrawBeginnerTower::LoadSign(int index) {
    signLines.clear();
    const std::string path = BeginnerSignPath(index + 1);
    std::vector<std::string> lines;
    if (path.empty() || !ReadDataText(path, 256, lines)) {
        // The index is part of the report's key, so that each tower without files gets its own
        // message.
        datafiles::ReportOnce("beginner tower " + std::to_string(index + 1) + " shows no sign: " +
                                  (path.empty() ? std::string("it has no files") : path + " is missing or unreadable"),
                              "sign:" + path + std::to_string(index));
        return;
    }
    // The first line is the title and the rest the sign; an empty file blanks both.
    title = lines.empty() ? std::string() : lines[0];
    for (size_t i = 1; i < lines.size(); ++i)
        for (std::string& piece : CutSignLine(lines[i])) signLines.push_back(std::move(piece));
}

void CDrawBeginnerTower::Draw() {
    const KitColor white = Rgb(255, 255, 255);
    kit().Screen().DrawBox(0, 0, 960, 540, Rgb(0, 0, 0), true);
    window->Draw();
    font->DrawText("初心の塔　選択画面", 64, 32, white);
    // A null pointer or a negative selection shows "No." without a number and no clear mark.
    const int chosen = selected ? *selected : -1;
    font->DrawText(chosen >= 0 ? "No." + IntToText(chosen + 1) : std::string("No."), 576, 48, white);
    font->DrawText(title, 576, 80, white);
    font->DrawText("看板にはこう書かれている：", 576, 128, white);
    for (size_t i = 0; i < signLines.size(); ++i)
        font->DrawText(signLines[i], 576, 160 + static_cast<int>(i) * (font->fontSize + 2), white);
    if (chosen >= 0 && BeginnerTowerCleared(chosen)) font->DrawText("CLEAR!", 576, 380, Rgb(232, 232, 0));
}

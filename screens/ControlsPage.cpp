/*
 * Shows a fixed table of controls for as long as the object exists: the constructor puts the page
 * on the canvas and the destructor takes it off. Draw paints it from kRows and kPointerLines,
 * while the owner calls Closed each frame to run the button and learn when to delete the page.
 */
#include "screens/ControlsPage.h"

#include "kernel/Canvas.h"
#include "presentation/Palette.h"
#include "ui/Button.h"

namespace {
constexpr int kX = 176, kY = 72, kW = 608, kH = 392;
constexpr int kKeysColumn = kX + 160, kPadColumn = kX + 400;
constexpr int kPriority = 10100;  // over the options window and its buttons
constexpr int kLine = 22;
}  // namespace

const std::array<CControlsPage::Row, 11> CControlsPage::kRows = {{
    {"前へ歩く", "↑ / W", "十字キー↑・左スティック"},
    {"左右へ歩く", "← → / A D", "十字キー← →"},
    {"向きを変える", "↓ / S", "十字キー↓"},
    {"攻撃・決定", "Enter / Space", "A"},
    {"魔法を唱える", "1～0", "LB RBで選んでA"},
    {"魔法を忘れる", "Shift+1～0", "LB RBで選んでX"},
    {"敵・魔法を見る", "Tab / E　Shift+Tab / Q", "RB / LB"},
    {"見た魔法を忘れる", "X / Delete", "X"},
    {"ポーズ", "Esc", "START"},
    {"戻る", "Backspace / Esc", "B"},
    {"記録のページ", "PageUp / PageDown", "Y / BACK"},
}};

const std::array<const char*, 2> CControlsPage::kPointerLines = {
    "マウス：左で決定・攻撃・歩く　右で向きを変える・魔法を忘れる",
    "タッチ：タップで左クリック　長押しで右クリック　なぞってスライダー",
};

CControlsPage::CControlsPage() : CWindow("data/image/window/Window1.png", kX, kY, kW, kH) {
    visible = true;
    // False leaves the page with its owner: the destructor calls RemoveDraw itself, so the canvas
    // must not delete it too.
    Canvas().AddDraw(this, kPriority, "操作方法", false);
    // One priority above the page, whose opaque box would otherwise cover the button.
    closeButton = new CButton(kX + kW - 104, kY + kH - 28, 96, 20, kPriority + 1, false);
    closeButton->SetLabel("閉じる");
    closeButton->back = true;
}

CControlsPage::~CControlsPage() {
    delete closeButton;
    Canvas().RemoveDraw(this);
}

void CControlsPage::Draw() {
    // Opaque under the frame: the options must not show through the table.
    kit().Screen().SetBlend(BlendMode::None, 255);
    kit().Screen().DrawBox(x - 8, y - 8, x + w + 8, y + h + 8, Rgb(18, 24, 56), true);
    DrawBorder();
    if (!font) font = DefaultFont();
    // With no font to be had, the box and border still show.
    if (!font) return;
    font->DrawCenteredIn("操作方法", kW, kX, kY + 8, White());
    // The headings stand at 72 + 8 + 22 + 6 = 108 and the eleven rows at 130 to 350. The pointer
    // lines follow at 380 and 402, clear of the button at 436; another row would need a taller
    // window.
    int y = kY + 8 + kLine + 6;
    font->DrawText("キーボード", kKeysColumn, y, KeysColour());
    font->DrawText("パッド", kPadColumn, y, KeysColour());
    for (const Row& row : kRows) {
        y += kLine;
        font->DrawText(row.what, kX + 16, y, White());
        font->DrawText(row.keys, kKeysColumn, y, White());
        font->DrawText(row.pad, kPadColumn, y, White());
    }
    y += kLine + 8;
    for (const char* line : kPointerLines) {
        font->DrawText(line, kX + 16, y, White());
        y += kLine;
    }
}

bool CControlsPage::Closed() {
    closeButton->Update();
    return closeButton->state == CButton::kLeftClicked;
}

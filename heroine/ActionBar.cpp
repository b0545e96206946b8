/*
 * Runs the bar's buttons and shows the details of the magic being pointed at. Each update first
 * hides the tooltip and the range preview, then relabels and updates the buttons, and a magic
 * button that isn't idle shows both again, so they vanish by themselves when the pointer leaves.
 * The bar owns its buttons and draws while the canvas only refers to the draws, so these are taken
 * out of the canvas before they are deleted.
 */
#include "heroine/ActionBar.h"

#include <string>

#include "battle/Status.h"
#include "heroine/ActionBarDraw.h"
#include "heroine/DrawMagicRange.h"
#include "heroine/MagicWindow.h"
#include "kernel/Canvas.h"
#include "kernel/Controls.h"
#include "kernel/Mouse.h"
#include "magic/Magic.h"
#include "magic/MagicPool.h"
#include "presentation/Palette.h"
#include "ui/Button.h"

namespace {
// What the keys or the pad do with slot i, once they were used last.
std::string SlotKeys(int i) {
    switch (Controls().lastDevice) {
    case Device::Keyboard: {
        if (i >= 10) return "";
        // Slot 0 is key 1 and slot 9 is key 0, as (9 + 1) % 10 = 0.
        const std::string n = std::to_string((i + 1) % 10);
        return "[" + n + "]唱える　[Shift+" + n + "]忘れる";
    }
    case Device::Pad: return "[A]唱える　[X]忘れる";
    case Device::Mouse:
    case Device::Touch: break;
    }
    return "";
}
}  // namespace

CActionBar::CActionBar(CStatus* player, CMagicPool* pool) : player(player), pool(pool) {
    attackButton = new CButton(barX + 8, barY + 32, 48, 48, 3200, false);
    attackButton->SetLabel("攻撃");
    BuildMagicButtons();
    // The draw keeps the addresses of barX and barY, so it must not outlive the bar.
    barDraw = new CActionBarDraw(&barX, &barY, player);
    Canvas().AddDraw(barDraw, 3100, "ActionBarDraw", false);
    magicWindow = new CMagicWindow();
    Canvas().AddDraw(magicWindow, 3500, "magicwindow", false);
}

// Harmless after an earlier Finalize, which leaves null pointers and no buttons.
CActionBar::~CActionBar() { Finalize(); }

void CActionBar::BuildMagicButtons() {
    DeleteMagicButtons();
    // One button per slot of capacity, filled or not; without a pool there are none.
    magicButtonCount = pool ? pool->capacity : 0;
    for (int i = 0; i < magicButtonCount; ++i)
        magicButtons.push_back(new CButton(barX + 62 + 50 * i, barY + 32, 48, 48, 3200, true));
}

void CActionBar::DeleteMagicButtons() {
    for (CButton* b : magicButtons) delete b;
    magicButtons.clear();
    magicButtonCount = 0;
}

void CActionBar::Finalize() {
    delete attackButton;
    attackButton = nullptr;
    DeleteMagicButtons();
    if (barDraw) {
        Canvas().RemoveDraw(barDraw);
        delete barDraw;
        barDraw = nullptr;
    }
    if (magicWindow) {
        Canvas().RemoveDraw(magicWindow);
        delete magicWindow;
        magicWindow = nullptr;
    }
}

void CActionBar::HideMagicWindow() {
    if (magicWindow) magicWindow->Hide();
    if (barDraw) barDraw->showRange = false;
}

void CActionBar::Update() {
    if (!attackButton) return;  // finalized
    attackButton->draw->labelColor = ElementColour(player ? player->element : 0);
    attackButton->Update();
    HideMagicWindow();
    // Comes before the loop, which indexes magicButtons up to magicButtonCount.
    if (pool && pool->capacity != magicButtonCount) BuildMagicButtons();
    for (int i = 0; i < magicButtonCount; ++i) {
        CButton* button = magicButtons[static_cast<size_t>(i)];
        CMagic* magic = pool && i < pool->Count() ? pool->At(i) : nullptr;
        if (!magic) {
            button->SetLabel("");
            // An empty slot's button isn't updated, so a state left from its last magic would
            // otherwise stay and be read as a press.
            button->state = CButton::kIdle;
            continue;
        }
        button->SetLabel(magic->shortName);
        button->draw->labelColor = ElementColour(magic->element);
        button->Update();
        if (button->state == CButton::kIdle) continue;
        MagicDescriptor descriptor = magic->Descriptor();
        magicWindow->Show(descriptor, Mouse().mouseX + 36, Mouse().mouseY + 16, SlotKeys(i));
        // The magic's address tells the preview whether it is still the same one, so the boxes
        // keep spinning from frame to frame.
        barDraw->range->Show(descriptor, magic);
        barDraw->showRange = true;
    }
}

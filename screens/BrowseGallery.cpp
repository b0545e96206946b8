/*
 * Runs the gallery browser as a task: Init builds the windows, the buttons and the drawer, and
 * Update polls the buttons each frame and turns clicks into a selection, an opened text or a
 * hand-over to another screen. The drawer gets its state from Update through highlight and
 * buttonsShown. While a text is open, readingOpen, which the reading window itself sets and
 * clears, holds back all button handling.
 */
#include "screens/BrowseGallery.h"

#include "kernel/BGM.h"
#include "kernel/Canvas.h"
#include "kernel/Font.h"
#include "kernel/Mouse.h"
#include "kernel/TaskList.h"
#include "persistence/Gallery.h"
#include "screens/DrawBrowseGallery.h"
#include "screens/DrawText.h"
#include "screens/HandOver.h"
#include "ui/Button.h"
#include "ui/Window.h"

namespace {
constexpr const char* kFrame = "data/image/window/achievewindow.png";
// First material of each row of entry buttons.
constexpr int kRowStarts[] = {0, 10, 15, 20, 25, 28, CBrowseGallery::kEntries};
}  // namespace

CBrowseGallery::CBrowseGallery() = default;

CBrowseGallery::~CBrowseGallery() {
    // An open reading window points at readingOpen: it leaves first.
    if (readingOpen) Canvas().RemoveDraw(reading);
    Canvas().RemoveDraw(browseDraw);  // owned by the canvas: deleted there
    for (CButton*& b : entryButtons) {
        delete b;
        b = nullptr;
    }
    delete backButton;
    delete viewButton;
    delete closeButton;
    delete listWindow;
    delete detailWindow;
}

void CBrowseGallery::EntryPosition(int i, int& x, int& y) {
    // kRowStarts ends with kEntries, so the walk stops for every i from 0 to 30. For i = 17 it
    // stops at row 2, which starts at 15: x = 72 + 48 * 2 = 168 and y = 32 + 48 * 3 = 176.
    int row = 0;
    while (i >= kRowStarts[row + 1]) ++row;
    x = 64 + 8 + 48 * (i - kRowStarts[row]);
    y = 32 + 48 * (row + 1);
}

void CBrowseGallery::Init() {
    BGM().Play(PlayMode::Loop, "famicomparison");
    listWindow = new CWindow(kFrame, 64, 32, 480, 476);
    detailWindow = new CWindow(kFrame, 640, 32, 240, 200);
    listWindow->visible = detailWindow->visible = true;
    browseDraw = new CDrawBrowseGallery(*listWindow, *detailWindow);
    Canvas().AddDraw(browseDraw, 5001, "drawgallery", true);
    for (int i = 0; i < kEntries; ++i) {
        int x, y;
        EntryPosition(i, x, y);
        auto* b = new CButton(x, y, 32, 32, 5001, false);
        b->SetLabel(IntToText(i + 1));
        // A locked entry is only greyed: it can still be selected, so that its unlock condition
        // can be read.
        if (!Gallery().Unlocked(i)) b->draw->labelColor = Rgb(112, 112, 112);
        entryButtons[static_cast<size_t>(i)] = b;
    }
    const int right = detailWindow->x + detailWindow->w, bottom = detailWindow->y + detailWindow->h;
    viewButton = new CButton(right - 144, bottom - 40, 64, 32, 5002, false);
    viewButton->SetLabel("閲覧");
    closeButton = new CButton(right - 72, bottom - 40, 64, 32, 5002, false);
    closeButton->SetLabel("しまう");
    closeButton->back = true;
    // Lower right, under the detail window and clear of the list.
    backButton = new CButton(right - 160, listWindow->y + listWindow->h - 64, 160, 64, 5002, false);
    backButton->SetLabel("タイトルへ戻る");
    backButton->back = true;
    viewButton->draw->visible = closeButton->draw->visible = false;
    selected = -1;
}

void CBrowseGallery::Update() {
    if (readingOpen) return;
    // Both buttons start each frame hidden and are shown again below only if the selection calls
    // for them.
    viewButton->draw->visible = closeButton->draw->visible = false;
    browseDraw->buttonsShown = false;

    int highlight = -1;
    for (int i = 0; i < kEntries; ++i) {
        CButton* b = entryButtons[static_cast<size_t>(i)];
        b->Update();
        if (Mouse().Contains(b->x, b->y, b->w, b->h)) highlight = i;
        if (b->state == CButton::kLeftClicked) selected = i;
    }

    // A selection outranks the entry under the mouse, so the details stay put while the hand moves
    // to the buttons.
    if (selected != -1) {
        highlight = selected;
        closeButton->draw->visible = true;
        browseDraw->buttonsShown = true;
        closeButton->Update();
        if (closeButton->state == CButton::kLeftClicked) selected = -1;
    }
    browseDraw->highlight = highlight;
    // Tested again because the close button may just have cleared the selection; a locked entry or
    // one with an empty key gets no view button.
    if (selected != -1 && Gallery().Unlocked(selected) && !Gallery().Key(selected).empty()) {
        viewButton->draw->visible = true;
        viewButton->Update();
        if (viewButton->state == CButton::kLeftClicked) {
            if (Gallery().Key(selected) == "Ending") {
                HandOver({ScreenId::Ending});
                // Nothing may touch a member after this, hence the return.
                MainTaskList().RemoveTask(this);  // deletes this browser
                return;
            }
            OpenMaterial(selected);
            selected = -1;
        }
    }

    backButton->Update();
    if (backButton->state == CButton::kLeftClicked) {
        HandOver({ScreenId::TitleMenu});
        MainTaskList().RemoveTask(this);
    }
}

void CBrowseGallery::OpenMaterial(int i) {
    // The constructor sets readingOpen, and the window deletes itself when closed, so this pointer
    // must not be used once the flag is false.
    reading = new CDrawText(&readingOpen, Gallery().Name(i), Gallery().Key(i));
    Canvas().AddDraw(reading, 5003, "drawtext", true);
}

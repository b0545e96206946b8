/*
 * Lets the player pick one of the beginner towers, read its sign and start climbing it. Init lays
 * out the grid and gives the board a pointer to the selection. Update stores a clicked tower,
 * loads its sign and offers the climb button from then on. Leaving or climbing hands over to the
 * next screen and removes this task, after which no member may be touched.
 */
#include "screens/SelectBeginnerTower.h"

#include "kernel/BGM.h"
#include "kernel/Canvas.h"
#include "kernel/TaskList.h"
#include "screens/DrawBeginnerTower.h"
#include "screens/HandOver.h"
#include "ui/Button.h"

CSelectBeginnerTower::CSelectBeginnerTower() = default;

CSelectBeginnerTower::~CSelectBeginnerTower() {
    for (CButton*& b : stageButtons) {
        delete b;
        b = nullptr;
    }
    delete climbButton;
    delete backButton;
    Canvas().RemoveDraw(board);  // owned by the canvas: deleted there
}

void CSelectBeginnerTower::Init() {
    board = new CDrawBeginnerTower(&selected);
    Canvas().AddDraw(board, 5000, "drawbeginnertower", true);
    for (int d = 0; d < kTowers; ++d) {
        // Five towers to a row, 72 pixels apart: d = 7 is column 2, row 1, at x 264 and y 144, and
        // is labelled 8.
        auto* b = new CButton(120 + 72 * (d % 5), 72 + 72 * (d / 5), 48, 48, 5001, false);
        b->SetLabel(IntToText(d + 1));
        // Cleared towers are labelled in yellow, the others in white.
        b->draw->labelColor = BeginnerTowerCleared(d) ? Rgb(232, 232, 0) : Rgb(255, 255, 255);
        stageButtons[static_cast<size_t>(d)] = b;
    }
    backButton = new CButton(416, 444, 128, 48, 5002, false);
    backButton->SetLabel("タイトルへ戻る");
    backButton->back = true;
    climbButton = new CButton(760, 460, 128, 32, 5002, false);
    climbButton->SetLabel("この塔に登る");
    // Hidden until a tower is selected; Update shows it.
    climbButton->draw->visible = false;
    selected = -1;
    BGM().Play(PlayMode::Loop, "famiconsmile");
}

void CSelectBeginnerTower::Update() {
    CTaskList& tasks = MainTaskList();
    for (int i = 0; i < kTowers; ++i) {
        CButton* b = stageButtons[static_cast<size_t>(i)];
        b->Update();
        if (b->state == CButton::kLeftClicked) {
            // A click on another tower simply replaces the selection, and the board gets the sign
            // that matches.
            selected = i;
            board->LoadSign(i);
        }
    }
    backButton->Update();
    if (backButton->state == CButton::kLeftClicked) {
        HandOver({ScreenId::TitleMenu});
        tasks.RemoveTask(this);  // deletes this screen
        // The return is required: the code below reads members of an object that has been deleted.
        return;
    }
    // Without a selection the climb button is neither shown nor updated, so it cannot be clicked.
    if (selected == -1) return;
    climbButton->draw->visible = true;
    climbButton->Update();
    if (climbButton->state == CButton::kLeftClicked) {
        // The selection counts from 0 but towers are numbered from 1, so index 0 starts tower 1.
        HandOver({ScreenId::BeginnerTower, selected + 1});
        tasks.RemoveTask(this);
    }
}

/*
 * Runs the bar of suspend, options and leave buttons during a climb, and the question that
 * confirms suspending or leaving. Update works between turns: it reads the bar's clicks into
 * dialog, then shows or hides the question to match. While a question is open it takes the keys
 * and stops the pass. OK leads to Confirm, which hands over to the tear-down and the next screen,
 * or writes the suspend file and requests the program's end. If that file cannot be written, the
 * climb continues.
 */
#include "screens/Systembar.h"

#include <cstdio>

#include "battle/TurnChecker.h"
#include "kernel/Canvas.h"
#include "kernel/Font.h"
#include "kernel/Mouse.h"
#include "kernel/TaskList.h"
#include "persistence/Save.h"
#include "platform/SaveFiles.h"
#include "screens/HandOver.h"
#include "ui/Button.h"
#include "ui/Focus.h"
#include "ui/Notice.h"
#include "ui/Window.h"

// The mode picks the label row. In a beginner tower the first button has an empty label and stays
// hidden, but the array keeps its three entries so that the indexes mean the same in both modes.
CSystembar::CSystembar(int mode) : mode(mode), barFont(DefaultFont()) {
    static const char* const kLabels[2][3] = {{"中断する", "設定変更", "タイトルへ"}, {"", "設定変更", "選択画面へ"}};
    for (size_t i = 0; i < barButtons.size(); ++i) {
        barButtons[i] = new CButton(barX + 128 * static_cast<int>(i), barY, 120, 20, 1000, false);
        barButtons[i]->SetLabel(kLabels[mode == kBeginnerTower ? 1 : 0][i]);
    }
    // A beginner tower cannot be suspended.
    if (mode == kBeginnerTower) barButtons[0]->draw->visible = false;

    okButton = new CButton(448, 326, 90, 20, 10001, false);
    cancelButton = new CButton(544, 326, 90, 20, 10001, false);
    okButton->SetLabel("OK");
    cancelButton->SetLabel("キャンセル");
    cancelButton->back = true;
    okButton->draw->visible = cancelButton->draw->visible = false;

    dialogWindow = new CWindow("data/image/window/Window1.png", 320, 190, 320, 160);
    // Added without ownership, so the destructor both removes the window from the canvas and
    // deletes it.
    Canvas().AddDraw(dialogWindow, 10000, "システムウィンドウ", false);
    dialogWindow->visible = false;
}

CSystembar::~CSystembar() {
    for (CButton*& b : barButtons) {
        delete b;
        b = nullptr;
    }
    delete okButton;
    delete cancelButton;
    Canvas().RemoveDraw(dialogWindow);
    delete dialogWindow;
}

// Changes visibility alone; dialog keeps its value, which Confirm still reads after calling this.
void CSystembar::HideQuestion() {
    dialogWindow->visible = false;
    okButton->draw->visible = cancelButton->draw->visible = false;
}

void CSystembar::Update() {
    CTurnChecker& turn = TurnChecker();
    CTaskList& tasks = MainTaskList();
    // While a turn is being played the bar does nothing, so a climb is not suspended or left
    // halfway through one.
    if (turn.turnPhase != 0) return;

    // Once the climb has ended the bar is hidden and takes no clicks.
    if (turn.battleOver == 1) {
        for (CButton* b : barButtons) b->draw->visible = false;
        HideQuestion();
        return;
    }

    // Starts at 1 in a beginner tower, leaving out the suspend button; the lambda below rejects
    // index 0 there as well.
    for (size_t i = mode == kBeginnerTower ? 1 : 0; i < barButtons.size(); ++i) barButtons[i]->Update();
    auto clicked = [&](size_t i) {
        return (mode != kBeginnerTower || i != 0) && barButtons[i]->state == CButton::kLeftClicked;
    };
    if (clicked(2)) {
        dialog = kLeaveQuestion;
        dialogWindow->visible = true;
        dialogWindow->SetText(mode == kBeginnerTower ? "選択画面へ戻りますか？"
                                                     : "タイトルへ戻りますか？,（記録は一切保存されません。）");
        Focus().FocusOn(cancelButton);  // keys land on the answer that changes nothing
    } else if (clicked(1)) {
        // Opening the options closes a question that was open. The task lookup keeps a second
        // options screen from being added while one exists.
        dialog = kClosed;
        if (!tasks.FindTask(SlotOf(ScreenId::OptionsFromBar).name)) HandOver({ScreenId::OptionsFromBar});
    } else if (clicked(0)) {
        dialog = kSuspendQuestion;
        dialogWindow->visible = true;
        dialogWindow->SetText("中断してゲームを終了しますか？");
        Focus().FocusOn(cancelButton);
    }

    // Relies on the order of the dialog values: kClosed lies below kSuspendQuestion, and both
    // questions lie at or above it.
    if (dialog < kSuspendQuestion) {
        HideQuestion();
    } else {
        // A question and the options opened from the bar do not stay open together; the question
        // wins.
        tasks.RemoveTask(tasks.FindTask(SlotOf(ScreenId::OptionsFromBar).name));
        dialogWindow->visible = true;
        okButton->draw->visible = cancelButton->draw->visible = true;
        okButton->Update();
        cancelButton->Update();
        if (okButton->state == CButton::kLeftClicked) {
            Confirm();
            return;  // torn down with the tower
        }
        if (cancelButton->state == CButton::kLeftClicked) {
            dialog = kClosed;
            HideQuestion();
        } else {
            Focus().HoldKeys();  // the open question takes the keys
        }
        // Also reached on the frame of a cancel, so that click does not act on anything later in
        // the pass.
        tasks.stopPass = 1;
    }

    // A click on the bar never reaches the player behind it.
    const CMouse& m = Mouse();
    // The area is 384 wide, three button steps of 128, and 20 high like the buttons. The test
    // looks at the pointer's position alone, so resting on the bar is enough to stop the pass.
    if (m.mouseX >= 580 && m.mouseX <= 964 && m.mouseY >= 516 && m.mouseY <= 536) tasks.stopPass = 1;
}

void CSystembar::Confirm() {
    CTaskList& tasks = MainTaskList();
    HideQuestion();
    // Marks the climb as over before the hand-over; the failed-save branch below has to take this
    // back.
    TurnChecker().battleOver = 1;
    // Copied to locals so that the choices below do not depend on this object.
    const int question = dialog;
    const int barMode = mode;
    // The tear-down's Init removes this task (and deletes it): no member is
    // touched after it is added.
    if (question == kLeaveQuestion) {
        if (barMode == kBeginnerTower)
            HandOver({ScreenId::BeginnerSelectFromBar});
        else
            HandOver({ScreenId::TitleMenu});
        HandOver({ScreenId::TearDown});
    } else {
        // The suspend file is written before the tear-down: a climb that
        // cannot be saved goes on instead of ending with the program.
        CSave& save = SaveRecord();
        save.Init();
        // Written before any task is added or exit requested, so a failure leaves nothing to undo
        // but the two flags below.
        if (!savefiles::WriteAtomic(CSave::kSuspendFile, save.SuspendBytes())) {
            std::fprintf(stderr, "hiryo: the climb was not suspended: %s could not be written; the climb goes on\n",
                         savefiles::ShownPath(CSave::kSuspendFile).c_str());
            ShowNotice("中断できませんでした：" + SaveFailureReason() + "。\nこのまま冒険を続けます。");
            // Undoes the end of the climb and closes the question. Without this, the next Update
            // would hide the bar as if the climb had ended.
            TurnChecker().battleOver = 0;
            dialog = kClosed;
            tasks.stopPass = 1;
            return;
        }
        tasks.AddTask(&save, 5, "セーブ", false);
        HandOver({ScreenId::TearDown});
        // Reached only after the suspend file was written, so the program does not end on an
        // unsaved climb.
        tasks.exitRequested = 1;
    }
}

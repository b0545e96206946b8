/*
 * Shows and edits the game settings while the rest of the pass is stopped. Init copies the current
 * volumes twice: the sliders write into the edit copies, and the opening copies stay untouched for
 * cancel. Each Update refreshes the labels, updates the buttons, makes the edited volumes audible
 * and then acts on clicks. Switches and battle speed go into the save record at the click, while
 * volumes are stored there on OK. While the controls page exists, Update serves nothing else.
 */
#include "screens/Option.h"

#include "kernel/BGM.h"
#include "kernel/Canvas.h"
#include "kernel/SoundEffect.h"
#include "kernel/TaskList.h"
#include "screens/ControlsPage.h"
#include "ui/Button.h"
#include "ui/Focus.h"
#include "ui/Slider.h"
#include "ui/Window.h"

// Index i ties together a field here, its label row, its button in toggles and its entry in the
// defaults of Update, so all four must keep the same order.
const std::array<SettingField, COption::kToggles> COption::kToggleFields = {kFpsDisplay, kTimerDisplay, kElementDisplay,
                                                                            kAppearance, kMagicEffects};

// The spaces are part of the labels: full-width for 0, half-width for 1.
const std::array<std::array<const char*, 2>, COption::kToggles> COption::kToggleLabels = {{
    {"FPSを表示　する　", "FPSを表示 しない "},
    {"タイマーを表示　する　", "タイマーを表示 しない "},
    {"属性を表示　する　", "属性を表示 しない "},
    {"（登る前に）雰囲気を　変える　", "（登る前に）雰囲気を 変えない "},
    {"魔法のエフェクトを　見る　", "魔法のエフェクトを 見ない "},
}};

// Indexed by the stored value, not by the multiplier: stored 2 is the label for speed 4.
const std::array<const char*, 3> COption::kSpeedLabels = {"戦闘の速さ　１倍　", "戦闘の速さ　２倍　",
                                                          "戦闘の速さ　４倍　"};

COption::COption() = default;

COption::~COption() {
    delete okButton;
    delete defaultButton;
    delete cancelButton;
    for (CButton*& b : toggles) {
        delete b;
        b = nullptr;
    }
    delete speedButton;
    delete controlsButton;
    delete controlsPage;
    delete bgmSlider;
    delete seSlider;
    // The window is still null if Init never ran. It was added to the canvas without ownership, so
    // it is taken out of the draw list first and then deleted here.
    if (optionWindow) {
        Canvas().RemoveDraw(optionWindow);
        delete optionWindow;
    }
}

void COption::Init() {
    // The sliders keep pointers to the edit values, so these must be set before the sliders are
    // made and must live as long as they do.
    openBgmVolume = editBgmVolume = BGM().volume;
    openSeVolume = editSeVolume = SoundEffect().volume;

    // One row taller than the five switches need: the battle speed.
    optionWindow = new CWindow("data/image/window/Window1.png", 300, 110, 360, 352);
    Canvas().AddDraw(optionWindow, 10000, "オプション用のウィンドウ", false);
    optionWindow->visible = true;

    okButton = new CButton(360, 442, 96, 20, 10001, false);
    defaultButton = new CButton(460, 442, 96, 20, 10001, false);
    cancelButton = new CButton(560, 442, 96, 20, 10001, false);
    okButton->SetLabel("OK");
    defaultButton->SetLabel("デフォルト");
    cancelButton->SetLabel("キャンセル");
    cancelButton->back = true;
    controlsButton = new CButton(300, 442, 56, 20, 10001, false);
    controlsButton->SetLabel("操作");

    bgmSlider = new CSlider(&editBgmVolume, 300, 142, 360, 16, "BGM");
    seSlider = new CSlider(&editSeVolume, 300, 206, 360, 16, "SE");

    for (int i = 0; i < kToggles; ++i)
        toggles[static_cast<size_t>(i)] = new CButton(300, 238 + 32 * i, 296, 20, 10002, false);
    speedButton = new CButton(300, 238 + 32 * kToggles, 296, 20, 10002, false);
    // Labelled and knobs placed at once: a screen opened from the pause bar
    // gets no update while the cursor still rests on the bar.
    ShowToggleLabels();
    bgmSlider->Update();
    seSlider->Update();
}

void COption::ShowToggleLabels() {
    // Any stored value other than 0 shows the second label.
    for (size_t i = 0; i < toggles.size(); ++i)
        toggles[i]->SetLabel(kToggleLabels[i][SaveRecord().Setting(kToggleFields[i]) == 0 ? 0 : 1]);
    // BattleSpeed() gives the multiplier, which is turned back into a label index: 4 gives 2, 2
    // gives 1, anything else 0.
    int speed = SaveRecord().BattleSpeed();
    speedButton->SetLabel(kSpeedLabels[speed == 4 ? 2 : speed == 2 ? 1 : 0]);
}

void COption::ApplyVolumes() const {
    BGM().SetVolume(editBgmVolume);
    SoundEffect().SetVolume(editSeVolume);
}

// Needs Init to have run, since the buttons and sliders are used without a null check.
void COption::Update() {
    Focus().HoldKeys();
    MainTaskList().stopPass = 1;
    // On the frame the page closes, it is deleted and the focus goes back near the button that
    // opened it. The options themselves resume on the next frame.
    if (controlsPage) {
        if (controlsPage->Closed()) {
            delete controlsPage;
            controlsPage = nullptr;
            Focus().FocusNear(controlsButton->x, controlsButton->y);
        }
        return;
    }
    CSave& save = SaveRecord();
    controlsButton->Update();
    okButton->Update();
    defaultButton->Update();
    cancelButton->Update();
    bgmSlider->Update();
    seSlider->Update();

    // Labels are set before the clicks are handled, so a changed setting shows its new label one
    // frame later.
    ShowToggleLabels();
    for (CButton* b : toggles) b->Update();
    speedButton->Update();

    // Runs after the sliders' update, so a dragged knob is heard in the same frame.
    ApplyVolumes();

    for (size_t i = 0; i < toggles.size(); ++i)
        if (toggles[i]->state == CButton::kLeftClicked)
            save.SetSetting(kToggleFields[i], save.Setting(kToggleFields[i]) == 0 ? 1 : 0);
    if (speedButton->state == CButton::kLeftClicked) {
        int speed = save.BattleSpeed();
        // The stored value for the next speed: 1 stores 1 (double), 2 stores 2 (fourfold), 4
        // stores 0 (back to single).
        save.SetSetting(kBattleSpeed, speed == 1 ? 1 : speed == 2 ? 2 : 0);
    }

    if (controlsButton->state == CButton::kLeftClicked) controlsPage = new CControlsPage();
    if (okButton->state == CButton::kLeftClicked) {
        save.SetSetting(kMusicVolume, editBgmVolume);
        save.SetSetting(kSoundVolume, editSeVolume);
        MainTaskList().RemoveTask(this);
    } else if (cancelButton->state == CButton::kLeftClicked) {
        // The edit values are reset too, not just the sound players, because Finalize applies the
        // edit values once more.
        editBgmVolume = openBgmVolume;
        editSeVolume = openSeVolume;
        ApplyVolumes();
        MainTaskList().RemoveTask(this);
    } else if (defaultButton->state == CButton::kLeftClicked) {
        // The screen stays open after this: the default volumes sit in the edit copies and still
        // need OK to be stored.
        editBgmVolume = BGM().defaultVolume;
        editSeVolume = SoundEffect().defaultVolume;
        // In kToggleFields order: FPS and timer hidden, elements shown, appearance unchanged,
        // magic effects shown.
        const int defaults[kToggles] = {1, 1, 0, 1, 0};
        for (size_t i = 0; i < toggles.size(); ++i) save.SetSetting(kToggleFields[i], defaults[i]);
        save.SetSetting(kBattleSpeed, 0);
        ApplyVolumes();
    }
}

void COption::Finalize() { ApplyVolumes(); }

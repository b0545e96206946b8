/*
 * Steps the title through its phases: Update moves from prologue to logo to menu, and only in the
 * menu are the buttons shown, updated and turned into an action by Act. The drawing object holds
 * references to this task's phase and prologue clock, so it follows them without being told. The
 * suspend file is checked when the buttons are built, for the label, and again when the main tower
 * is chosen, for the hand-over.
 */
#include "screens/Title.h"

#include <cstdio>

#include "kernel/BGM.h"
#include "kernel/Canvas.h"
#include "kernel/Mouse.h"
#include "kernel/TaskList.h"
#include "persistence/Save.h"
#include "platform/DataFiles.h"
#include "platform/SaveFiles.h"
#include "screens/HandOver.h"
#include "screens/Load.h"
#include "screens/TitleDraw.h"
#include "ui/Button.h"
#include "ui/Notice.h"

namespace {
struct ButtonSpec {
    const char* image;
    int x, y, w, h;
};
// In the order of CTitle::ButtonIndex.
constexpr ButtonSpec kButtonSpecs[CTitle::kButtons] = {
    {"data/image/button/button_main.png", 210, 270, 192, 96},
    {"data/image/button/button_option.png", 654, 270, 96, 96},
    {"data/image/button/button_sub.png", 432, 270, 192, 96},
    {"data/image/button/button_record.png", 280, 390, 192, 96},
    {"data/image/button/button_flag.png", 488, 390, 192, 96},
    {"data/image/button/button_exit.png", 432, 510, 96, 32},
};
constexpr int kButtonPriority = 5001;
// Turns the music position into prologue frames: 2190 of them last about 36.5 seconds.
constexpr double kFrameMs = 16.666;
}  // namespace

// More than a query: a readable file without the player is moved aside and a notice is shown. Once
// moved, the next call finds no file and stays silent.
bool CTitle::SuspendFileExists() {
    std::string why;
    if (savefiles::RegularFileAt("save/save.dat", why)) {
        std::string data;
        if (savefiles::ReadFile("save/save.dat", data,
                                4 + CSave::kUnitRecordBytes * CLoad::kMaxUnits + CSave::kPoolBytes) !=
                savefiles::ReadStatus::kOk ||
            SuspendHoldsPlayer(data))
            return true;  // a file that cannot be read is left to the loader
        // Without her there is no climb to resume: the file is kept aside,
        // under the first name no earlier one has, and the main tower
        // starts a new climb.
        std::string aside;
        for (int i = 1; i <= 99 && aside.empty(); ++i) {
            std::string name = "save/save.dat.damaged" + (i > 1 ? std::to_string(i) : std::string());
            std::string why;
            // False with an empty reason means the name is free; a reason means something else
            // occupies it, so the next number is tried.
            if (!savefiles::RegularFileAt(name, why) && why.empty()) aside = name;
        }
        // The copy is written before the original is removed, so a failed write leaves save.dat in
        // place. With no free name, neither step runs.
        const bool kept = !aside.empty() && savefiles::WriteAtomic(aside, data) && savefiles::Remove("save/save.dat");
        const std::string where = kept ? "its bytes are kept as " + savefiles::ShownPath(aside) : "it is left as it is";
        std::fprintf(stderr, "hiryo: %s holds no player and cannot be resumed: %s; a new climb starts\n",
                     savefiles::ShownPath("save/save.dat").c_str(), where.c_str());
        // Dropping five characters removes the folder: "save/save.dat.damaged2" is shown as
        // "save.dat.damaged2".
        ShowNotice(std::string("中断データが壊れていて、再開できません。\n新しく登ります。") +
                   (kept ? "\n（壊れたデータは " + aside.substr(5) + " に残しました）" : std::string()));
        return false;
    }
    // A missing file gives no reason and is not reported.
    if (!why.empty())
        datafiles::ReportOnce(savefiles::ShownPath("save/save.dat") + " is " + why +
                              "; no suspended climb is resumed from it");
    return false;
}

CTitle::CTitle(int skyScroll, int startPhase)
    : phase(startPhase), titleDraw(new CTitleDraw(skyScroll, phase, prologueTime)) {
    Canvas().AddDraw(titleDraw, 5000, "タイトル画面", false);
}

CTitle::~CTitle() {
    for (CButton*& b : buttons) {
        delete b;
        b = nullptr;
    }
    // It must leave the canvas before it is deleted, or the canvas would keep a dangling pointer.
    Canvas().RemoveDraw(titleDraw);
    delete titleDraw;
}

void CTitle::Init() {
    for (int i = 0; i < kButtons; ++i) {
        // Buttons that already exist are kept, so a repeated Init does not leak them.
        if (buttons[i]) continue;
        const ButtonSpec& s = kButtonSpecs[i];
        buttons[i] = new CButton(s.x, s.y, s.w, s.h, kButtonPriority, new CSprite(s.image));
    }
    SetButtonsVisible(false);
    bgmHandle = BGM().Play(PlayMode::Loop, "Kira-Kira Stars");
    if (SuspendFileExists()) {
        buttons[kMain]->SetLabel("中断中です！");
        buttons[kMain]->draw->labelColor = Rgb(255, 224, 96);  // a notice, apart from the button's own text
    }
}

void CTitle::SetButtonsVisible(bool visible) {
    for (CButton* b : buttons)
        if (b) b->draw->visible = visible;
}

void CTitle::Update() {
    SetButtonsVisible(false);
    const bool click = Mouse().leftFrames == 1;
    if (phase == kPrologue) {
        // Without music the clock counts updates instead.
        if (bgmHandle == -1) {
            ++prologueTime;
        } else {
            // The music's clock; it never runs the prologue backwards.
            int t = static_cast<int>(BGM().Position(bgmHandle) / kFrameMs);
            if (t > prologueTime) prologueTime = t;
        }
        if (click) ++phase;
        if (prologueTime >= CTitleDraw::kPrologueEnd) ++phase;
    } else if (phase == kLogo) {
        if (click) phase = kMenu;
    }
    if (phase < kMenu) return;
    SetButtonsVisible(true);
    for (CButton* b : buttons) b->Update();
    // The first clicked button wins. Return straight after Act, which may have removed this task.
    for (int i = 0; i < kButtons; ++i) {
        if (buttons[i]->state != CButton::kLeftClicked) continue;
        Act(i);
        return;
    }
}

void CTitle::Act(int button) {
    CTaskList& tasks = MainTaskList();
    SetButtonsVisible(false);
    switch (button) {
    case kMain:
        // The last value is 1 to resume, 0 for a new climb.
        HandOver({ScreenId::MainTower, 100, SuspendFileExists() ? 1 : 0});
        tasks.RemoveTask(this);
        break;
    case kExit: tasks.exitRequested = 1; break;
    case kRecord: HandOver({ScreenId::Records}); break;
    case kOption: HandOver({ScreenId::Options}); break;
    case kSub:
        HandOver({ScreenId::BeginnerSelect});
        tasks.RemoveTask(this);
        break;
    case kFlag:
        HandOver({ScreenId::GalleryBrowser});
        tasks.RemoveTask(this);
        break;
    }
}

CTitle* FindTitle() {
    CTaskList& tasks = MainTaskList();
    // The cast gives null for a task of another type, and the second name is then tried.
    for (const char* name : {SlotOf(ScreenId::TitleMenu).name, SlotOf(ScreenId::TitleAtStart).name})
        if (auto* title = dynamic_cast<CTitle*>(tasks.FindTask(name))) return title;
    return nullptr;
}

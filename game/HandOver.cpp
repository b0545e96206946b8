/*
 * Turns a Successor into a running screen in two steps: Make picks the concrete class and hands
 * its constructor the fields that screen uses, then OpenScreen puts the object on the main task
 * list. The task's name and priority come from SlotOf for the same id, so Make decides only what
 * is built.
 */
#include "game/HandOver.h"

#include "kernel/TaskList.h"
#include "screens/BeginnerTowerInit.h"
#include "screens/BrowseGallery.h"
#include "screens/Ending.h"
#include "screens/GameClear.h"
#include "screens/GameOver.h"
#include "screens/Load.h"
#include "screens/Option.h"
#include "screens/RecordTable.h"
#include "screens/SelectBeginnerTower.h"
#include "screens/Systembar.h"
#include "screens/Title.h"
#include "screens/TowerFinalize.h"
#include "screens/TowerInit.h"

namespace {
// The meaning of number depends on the screen: for GameOver it is the floor where she fell. A mode
// of 1 sets the flag of MainTower and Ending; the other cases ignore mode.
CGameObject* Make(const Successor& next) {
    switch (next.screen) {
    case ScreenId::TitleAtStart: return new CTitle(0, CTitle::kPrologue);
    case ScreenId::TitleMenu: return new CTitle(0, CTitle::kMenu);
    case ScreenId::TitleAfterEnding: return new CTitle(next.number, CTitle::kLogo);
    case ScreenId::MainTower: return new CTowerInit(next.number, next.mode == 1);
    case ScreenId::BeginnerTower: return new CBeginnerTowerInit(next.number);
    case ScreenId::BeginnerSelect:
    case ScreenId::BeginnerSelectFromBar: return new CSelectBeginnerTower();
    case ScreenId::Options:
    case ScreenId::OptionsFromBar: return new COption();
    case ScreenId::Records: return new CRecordTable();
    case ScreenId::GalleryBrowser: return new CBrowseGallery();
    case ScreenId::Ending: return new CEnding(next.mode == 1);
    case ScreenId::PauseBarMain: return new CSystembar(CSystembar::kMainTower);
    case ScreenId::PauseBarBeginner: return new CSystembar(CSystembar::kBeginnerTower);
    case ScreenId::Resume: return new CLoad();
    case ScreenId::ClearCheck: return new CGameClear(next.player);
    case ScreenId::GameOver: return new CGameOver(next.player, next.killer, next.number);
    case ScreenId::TearDown:
    case ScreenId::TearDownAfterClear: return new CTowerFinalize();
    }
    // An id without a case ends here, and OpenScreen then adds no task.
    return nullptr;
}
}  // namespace

void OpenScreen(const Successor& next) {
    const TaskSlot& slot = SlotOf(next.screen);
    if (CGameObject* screen = Make(next)) MainTaskList().AddTask(screen, slot.priority, slot.name, true);
}

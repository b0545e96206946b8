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
CGameObject* Make(const Successor& next) {
    switch (next.screen) {
    case Screen::TitleAtStart: return new CTitle(0, CTitle::kPrologue);
    case Screen::TitleMenu: return new CTitle(0, CTitle::kMenu);
    case Screen::TitleAfterEnding: return new CTitle(next.number, CTitle::kLogo);
    case Screen::MainTower: return new CTowerInit(next.number, next.mode == 1);
    case Screen::BeginnerTower: return new CBeginnerTowerInit(next.number);
    case Screen::BeginnerSelect:
    case Screen::BeginnerSelectFromBar: return new CSelectBeginnerTower();
    case Screen::Options:
    case Screen::OptionsFromBar: return new COption();
    case Screen::Records: return new CRecordTable();
    case Screen::GalleryBrowser: return new CBrowseGallery();
    case Screen::Ending: return new CEnding(next.mode == 1);
    case Screen::PauseBarMain: return new CSystembar(CSystembar::kMainTower);
    case Screen::PauseBarBeginner: return new CSystembar(CSystembar::kBeginnerTower);
    case Screen::Resume: return new CLoad();
    case Screen::ClearCheck: return new CGameClear(next.player);
    case Screen::GameOver: return new CGameOver(next.player, next.killer, next.number);
    case Screen::TearDown:
    case Screen::TearDownAfterClear: return new CTowerFinalize();
    }
    return nullptr;
}
}  // namespace

void OpenScreen(const Successor& next) {
    const TaskSlot& slot = SlotOf(next.screen);
    if (CGameObject* screen = Make(next)) MainTaskList().AddTask(screen, slot.priority, slot.name, true);
}

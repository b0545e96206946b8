/*
 * Builds the main tower in Init and leaves the task list at its first Update. What an earlier
 * tower left under the same names is replaced first. Then the way splits: a resumed climb is
 * handed to the loader, while a new one gets its timer, its player with three spells, the keepers,
 * the music and the clear check.
 */
#include "screens/TowerInit.h"

#include "battle/Tower.h"
#include "battle/TurnChecker.h"
#include "battle/UnitBase.h"
#include "battle/UnitRegistry.h"
#include "enemies/EnemyBuilder.h"
#include "enemies/FloorKeeper.h"
#include "enemies/LastKeeper.h"
#include "enemies/SuperKeeper.h"
#include "enemies/Zakest.h"
#include "heroine/Player.h"
#include "kernel/BGM.h"
#include "kernel/Canvas.h"
#include "kernel/TaskList.h"
#include "kernel/Timer.h"
#include "magic/Magic.h"
#include "magic/MagicBuilder.h"
#include "magic/MagicPool.h"
#include "persistence/Gallery.h"
#include "presentation/Flash.h"
#include "presentation/Scroll.h"
#include "presentation/TowerDraw.h"
#include "screens/HandOver.h"
#include "ui/MessageWindow.h"

namespace {
constexpr const char* kTables = "data/distribution/Tower1/";
}  // namespace

void CTowerInit::Init() {
    CTaskList& tasks = MainTaskList();
    CCanvas& canvas = Canvas();
    ClearUnits();
    canvas.ReplaceDraw(new CScroll(), 0, "scroll", true);
    // The old builder is unregistered before a new one takes the same name; the tower below
    // follows the same order.
    tasks.UnregisterObject("magicbuilder");
    tasks.RegisterObject("magicbuilder", new CMagicBuilder(floorCount, kTables));
    tasks.UnregisterObject("tower");
    tasks.RegisterObject("tower", new CTower(floorCount, 0, 0));
    RegisterTurnChecker();
    canvas.ReplaceDraw(new CTowerDraw(0, 1), 1, "塔の描画", true);
    tasks.RemoveTask(tasks.FindTask("敵生成"));
    tasks.AddTask(new CEnemyBuilder(new CDistribution(floorCount, std::string(kTables) + "enemy.csv")), 2147483644,
                  "敵生成", true);
    HandOver({ScreenId::PauseBarMain});
    canvas.ReplaceDraw(&MessageWindow(), 3000, "MessageWindow", false);
    // CTowerFinalize leaves this at 1, which would keep level-ups from having any effect in the
    // new climb.
    TurnChecker().battleOver = 0;
    canvas.AddDraw(new CFlash(Rgb(0, 0, 0)), 3000, "Effect", true);

    if (resume) {
        // The loader brings back the units, the music and the clear check.
        HandOver({ScreenId::Resume});
        tasks.stopPass = 1;
        return;
    }

    tasks.AddTask(new CTimer(), 3, "Timer", true);
    Gallery().Add(CGallery::kRuns);
    MessageWindow().AddMessage("重い扉を開き、中へと足を踏み入れた。", true);
    CUnitBase* player = PlaceUnit(new CPlayer(10, 1, 8), 1, "Player");
    // The player is placed before this because the spells are created with her status. Without a
    // pool they are left out.
    if (CMagicPool* pool = PlayerMagic())
        for (const char* name : {"Fire", "Leaf", "Water"})
            pool->Add(CreateMagic(name, player ? player->status : nullptr), name);
    PlaceUnit(new CFloorKeeper(), 30, "FloorKeeper");
    PlaceUnit(new CSuperKeeper(), 70, "SuperKeeper");
    PlaceUnit(new CLastKeeper(), 100, "LastKeeper");
    PlaceUnit(new CZakest(), 6, "Zakest");
    PlaceUnit(new CZakest(), 8, "Zakest");
    // The music task needs her power and the clear check needs her unit, so without her neither is
    // started.
    if (!player || !player->status) return;
    tasks.AddTask(new CTowerBGM(player->status->power), 100, "BGM変更", true);
    HandOver({ScreenId::ClearCheck, 0, 0, player});
}

void CTowerInit::Update() { MainTaskList().RemoveTask(this); }

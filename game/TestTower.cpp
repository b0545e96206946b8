/*
 * Builds two ready-made scenes that take the place of the title. For the test tower,
 * ParseTestTowerArgument collects options into a layout, and AddTestTower queues a CTestTowerInit
 * task that builds the tower from it in Init and removes itself at its first Update.
 * SetUpBusyScene instead builds a crowded battle at once, with fixed units and a full message log,
 * and adds a task that holds a tooltip open. Both clear the old units and register a new tower
 * before they place the player, and fill her magic pool only after that.
 */
#include "game/TestTower.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "battle/Tower.h"
#include "battle/TurnChecker.h"
#include "battle/UnitBase.h"
#include "battle/UnitRegistry.h"
#include "enemies/Enemy.h"
#include "game/HandOver.h"
#include "heroine/Player.h"
#include "heroine/PlayerAction.h"
#include "kernel/Canvas.h"
#include "kernel/TaskList.h"
#include "magic/Magic.h"
#include "magic/MagicBuilder.h"
#include "magic/MagicPool.h"
#include "presentation/EnemyWindow.h"
#include "presentation/Scroll.h"
#include "presentation/TowerDraw.h"
#include "screens/Title.h"
#include "ui/MessageWindow.h"

void CTestTowerInit::Init() {
    CTaskList& tasks = MainTaskList();
    CCanvas& canvas = Canvas();
    ClearUnits();
    canvas.ReplaceDraw(new CScroll(), 0, "scroll", true);
    // The old object under this name is taken out first, so that the name leads to the builder for
    // this tower.
    tasks.UnregisterObject("magicbuilder");
    tasks.RegisterObject("magicbuilder", new CMagicBuilder(kFloors, "data/distribution/TestTower/"));
    tasks.UnregisterObject("tower");
    tasks.RegisterObject("tower", new CTower(kFloors, 0, 0));
    RegisterTurnChecker();
    canvas.ReplaceDraw(new CTowerDraw(0, 1), 1, "塔の描画", true);
    canvas.ReplaceDraw(&MessageWindow(), 3000, "MessageWindow", false);
    TurnChecker().battleOver = 0;

    MessageWindow().AddMessage("重い扉を開き、中へと足を踏み入れた。", true);
    std::vector<std::string> magics = layout.magics;
    // Magics and enemies fall back to their defaults separately: a layout that names only enemies
    // still gets these three magics.
    if (magics.empty()) magics = {"Fire", "Leaf", "Water"};
    // The pool has 8 to 10 slots: three magics give 8, nine give 9. Since the parser accepts at
    // most ten magics, a parsed layout always fits.
    int slots = std::max(8, std::min(10, static_cast<int>(magics.size())));
    auto* player = PlaceUnit(new CPlayer(layout.playerHp, 1, slots), kPlayerFloor, "Player");
    if (auto* pool = PlayerMagic())
        for (const std::string& name : magics) pool->Add(CreateMagic(name, player->status), name);
    auto enemies = layout.enemies;
    if (enemies.empty()) enemies = {{"Zakest", 6}, {"Zako", 8}, {"Zakest", 11}, {"Zako", 14}, {"Zako", 18}};
    for (const auto& [kind, floor] : enemies) PlaceUnit(CreateEnemy(kind), floor, kind);
}

// The list was given this task with the owning flag, so the removal may delete it; nothing here
// may use the object afterwards.
void CTestTowerInit::Update() { MainTaskList().RemoveTask(this); }

// False means either a refused value, reported on stderr, or an option not known here, which
// prints nothing. The layout changes only when the result is true.
bool ParseTestTowerArgument(const std::string& option, const std::string& value, TestTowerLayout& layout) {
    if (option == "--enemy") {
        // "Zako:12" splits into the kind Zako and floor 12. Without a colon the whole value is the
        // kind and the floor becomes 0, which the range check refuses.
        size_t colon = value.find(':');
        std::string kind = value.substr(0, colon);
        int floor = colon == std::string::npos ? 0 : std::atoi(value.c_str() + colon + 1);
        // An object is made only to learn whether the name is known; deleting a null pointer does
        // nothing, so an unknown kind needs no special case.
        CEnemy* probe = CreateEnemy(kind);
        bool known = probe != nullptr;
        delete probe;
        if (!known || floor < 1 || floor > CTestTowerInit::kFloors || floor == CTestTowerInit::kPlayerFloor) {
            std::fprintf(stderr, "hiryo: --enemy wants KIND:FLOOR with a known kind and a free floor 1..%d, not %s\n",
                         CTestTowerInit::kFloors, value.c_str());
            return false;
        }
        layout.enemies.emplace_back(kind, floor);
        return true;
    }
    if (option == "--magic") {
        CMagic* probe = CreateMagic(value, nullptr);
        bool known = probe != nullptr;
        delete probe;
        // The size is tested before the new name goes in, so the tenth is accepted and the
        // eleventh refused.
        if (!known || layout.magics.size() >= 10) {
            std::fprintf(stderr, "hiryo: --magic wants one of the internal magic names (at most 10), not %s\n",
                         value.c_str());
            return false;
        }
        layout.magics.push_back(value);
        return true;
    }
    if (option == "--hp") {
        // Text that is not a number reads as 0 and so fails the lower bound.
        int hp = std::atoi(value.c_str());
        if (hp < 1 || hp > 100) {
            std::fprintf(stderr, "hiryo: --hp wants 1..100, not %s\n", value.c_str());
            return false;
        }
        layout.playerHp = hp;
        return true;
    }
    return false;
}

namespace {
// Keeps the enemy tooltip open over the enemy on the floor above ruz.
class CBusyTooltip : public CGameObject {
public:
    void Update() override {
        // Both units are looked up anew on every update, so no pointer is kept to a unit that may
        // have left the tower. The two floors must match those SetUpBusyScene uses for the player
        // and her nearest enemy above.
        CUnitBase* player = UnitAt(50);
        CUnitBase* enemy = UnitAt(51);
        if (!player || !enemy) return;
        if (auto* action = dynamic_cast<CPlayerAction*>(player->actions.FindTask("playeraction")))
            action->enemyWindow->Show(*enemy->status, 640, 300);
    }
};
}  // namespace

void SetUpBusyScene() {
    CTaskList& tasks = MainTaskList();
    CCanvas& canvas = Canvas();
    tasks.RemoveTask(FindTitle());  // the scene stands in place of the title
    ClearUnits();
    canvas.ReplaceDraw(new CScroll(), 0, "scroll", true);
    tasks.UnregisterObject("tower");
    tasks.RegisterObject("tower", new CTower(100, 0, 0));
    RegisterTurnChecker();
    canvas.ReplaceDraw(new CTowerDraw(0, 1), 1, "塔の描画", true);
    canvas.ReplaceDraw(&MessageWindow(), 3000, "MessageWindow", false);
    // Forty lines fill the log; the number shown runs from 1 to 9 and then starts over.
    for (int i = 0; i < 40; ++i)
        MessageWindow().AddMessage("ザロンは" + std::to_string(i % 9 + 1) + "のダメージを受けた。", true);

    auto* player = PlaceUnit(new CPlayer(60, 3, 8), 50, "Player");
    // The constructor was given 60, so this leaves her visibly hurt.
    player->status->hp = 41;
    player->status->element = kFire;
    player->status->conditions = {2, 0, 0, 3};
    if (auto* pool = PlayerMagic())
        for (const char* name : {"Fire", "Leaf", "Water", "Fire", "Leaf", "Water", "Fire", "Leaf"})
            pool->Add(CreateMagic(name, player->status), name);
    // The twelve enemies stand on floors 46 to 49 and 51 to 58, leaving floor 50 to the player.
    const struct {
        const char* kind;
        int floor, element, condition;
    } enemies[] = {{"Zako", 51, kLeaf, kPoison},      {"Zakest", 52, kWater, kSleep}, {"Zako", 53, kFire, kSeal},
                   {"Zakest", 54, kNoElement, kWeak}, {"Zako", 55, kLeaf, kPoison},   {"Zakest", 56, kWater, kSeal},
                   {"Zako", 57, kFire, kSleep},       {"Zakest", 58, kLeaf, kWeak},   {"Zako", 49, kWater, kPoison},
                   {"Zakest", 48, kFire, kSleep},     {"Zako", 47, kLeaf, kSeal},     {"Zakest", 46, kWater, kWeak}};
    for (const auto& e : enemies)
        if (CUnitBase* u = PlaceUnit(CreateEnemy(e.kind), e.floor, e.kind)) {
            // Each enemy gets 9 of its listed condition and one more of poison, so a sleeper
            // carries two conditions at once, while one listed with poison ends up with 10 of it.
            u->status->element = e.element;
            u->status->conditions[static_cast<size_t>(e.condition)] = 9;
            u->status->conditions[kPoison] += 1;
        }
    tasks.AddTask(new CBusyTooltip(), 20000, "busytooltip", true);
}

void AddTestTower(const TestTowerLayout& layout) {
    MainTaskList().RemoveTask(FindTitle());  // the climb starts in place of the title
    // The task takes the priority and name of the regular tower screen's slot, so a search by that
    // name finds this one.
    const TaskSlot& slot = SlotOf(ScreenId::MainTower);
    MainTaskList().AddTask(new CTestTowerInit(layout), slot.priority, slot.name, true);
}

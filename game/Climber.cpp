#include "game/Climber.h"

#include <cstdio>
#include <unistd.h>

#include "battle/GameClear.h"
#include "battle/GameOver.h"
#include "battle/Status.h"
#include "battle/TowerInit.h"
#include "battle/TurnChecker.h"
#include "battle/UnitBase.h"
#include "battle/UnitRegistry.h"
#include "game/Startup.h"
#include "kernel/Mouse.h"
#include "kernel/TaskList.h"
#include "magic/Magic.h"
#include "magic/MagicPool.h"
#include "screens/Title.h"

namespace {

// Where the player's clicks land: the action bar's buttons and an open spot
// of the tower away from every window and bar.
constexpr int kBarY = 30;
constexpr int kAttackX = 200;
int SlotX(int i) { return 180 + 62 + 50 * i + 24; }
constexpr int kOpenX = 480, kOpenY = 200;

bool IsEnemy(const CUnitBase* u) { return u && u->status->actPhase == 1; }
// A unit in the way that is not the player: an enemy or a statue.
bool Blocks(const CUnitBase* u) { return u && u->status->actPhase != 0; }

bool IsHeal(const std::string& name) { return name == "Water" || name == "SuperWater" || name == "HyperWater"; }
bool IsGrowth(const std::string& name) { return name == "LifeUp" || name == "PowerUp" || name == "RareLifeUp"; }

// Whether a magic cast from floor p facing dir (+1 up, -1 down) reaches an enemy.
bool Hits(const CMagic& m, int p, int dir) {
    auto enemyAt = [](int f) { return IsEnemy(UnitAt(f)); };
    auto nearest = [&](int d) {
        for (int k = 1; k <= m.range; ++k) {
            CUnitBase* u = UnitAt(p + d * k);
            if (!u || (m.skipsStatues && u->status->actPhase != 1)) continue;
            return IsEnemy(u);
        }
        return false;
    };
    switch (m.rangeShape) {
        case kNearestAhead:
            return nearest(dir);
        case kLineAhead:
            for (int k = 1; k <= m.range; ++k)
                if (enemyAt(p + dir * k)) return true;
            return false;
        case kBothSides:
            for (int k = 1; k <= m.range; ++k)
                if (enemyAt(p + k) || enemyAt(p - k)) return true;
            return false;
        case kNearestEachSide:
            return nearest(1) || nearest(-1);
        case kAtRange:
            return enemyAt(p + dir * m.range);
        default:
            return false;
    }
}

bool PlayerTurn(const CUnitBase& player) {
    CTaskList& tasks = MainTaskList();
    return TurnChecker().turnPhase == 0 && player.status->acted == 0 && tasks.freezeFrames == 0 &&
           TurnChecker().inputWait == 0 && !tasks.FindTask("attack") && !tasks.FindTask("move") &&
           !tasks.FindTask("magicmove") && !tasks.FindTask("magic") && !tasks.FindTask("dead");
}

}  // namespace

void ClimbDriver::Click(int x, int y, bool right) {
    pending.push_back({x, y, false, false});
    pending.push_back({x, y, !right, right});
    pending.push_back({x, y, false, false});
}

bool ClimbDriver::OnFrame() {
    if (result.frames++ >= frameBudget) {
        result.stuck = true;
        return false;
    }
    if (pending.empty()) {
        CTaskList& tasks = MainTaskList();
        if (auto* over = dynamic_cast<CGameOver*>(tasks.FindTask("gameover"))) {
            result.floor = over->deathFloor;
            result.killer = over->killerName;
            return false;
        }
        CUnitBase* player = FindByKind("Player");
        if (auto* clear = dynamic_cast<CGameClear*>(tasks.FindTask("クリア判定")); clear && clear->state >= 1) {
            result.cleared = true;
            if (player) result.floor = player->status->floor;
            return false;
        }
        if (player) {
            result.floor = player->status->floor;
            if (stopAtFloor > 0 && result.floor >= stopAtFloor) return false;
            if (PlayerTurn(*player)) {
                Act();
                ++result.turns;
            }
        } else if (result.frames > 2) {
            result.stuck = true;  // the set-up placed no player
            return false;
        }
    }
    if (pending.empty()) {
        hand = {kOpenX, kOpenY, false, false};
    } else {
        hand = pending.front();
        pending.pop_front();
    }
    return true;
}

void ClimbDriver::Act() {
    CUnitBase* player = FindByKind("Player");
    CStatus& s = *player->status;
    int p = s.floor;
    int ahead = s.direction == 1 ? -1 : 1;
    auto turn = [&] { Click(kOpenX, kOpenY, true); };

    if (Blocks(UnitAt(p + ahead))) {
        Click(kAttackX, kBarY);
        return;
    }
    if (IsEnemy(UnitAt(p - ahead))) {
        turn();
        Click(kAttackX, kBarY);
        return;
    }
    CMagicPool* pool = PlayerMagic();
    if (pool && s.conditions[kSeal] == 0) {
        int best = -1;
        if (s.hp * 2 <= s.maxHp)
            for (int i = 0; i < pool->Count(); ++i)
                if (IsHeal(pool->At(i)->internalName) && (best < 0 || pool->At(i)->power > pool->At(best)->power))
                    best = i;
        if (best >= 0) {
            Click(SlotX(best), kBarY);
            return;
        }
        for (int pass = 0; pass < 2 && best < 0; ++pass) {
            int dir = pass == 0 ? ahead : -ahead;
            for (int i = 0; i < pool->Count(); ++i) {
                const CMagic& m = *pool->At(i);
                if (m.rangeShape == kSelf || !Hits(m, p, dir)) continue;
                if (best < 0 || m.power > pool->At(best)->power) best = i;
            }
            if (best >= 0) {
                if (pass == 1) turn();
                Click(SlotX(best), kBarY);
                return;
            }
        }
        bool near = false;
        for (int k = 1; k <= 2; ++k) near = near || IsEnemy(UnitAt(p + k)) || IsEnemy(UnitAt(p - k));
        if (!near)
            for (int i = 0; i < pool->Count(); ++i)
                if (IsGrowth(pool->At(i)->internalName)) {
                    Click(SlotX(i), kBarY);
                    return;
                }
        if (pool->Count() > 0 && pool->Count() >= pool->capacity) {
            int weakest = 0;
            for (int i = 1; i < pool->Count(); ++i)
                if (pool->At(i)->power < pool->At(weakest)->power) weakest = i;
            Click(SlotX(weakest), kBarY, true);
            return;
        }
    }
    if (s.direction != 0) turn();
    Click(kOpenX, kOpenY);
}

void StartDrivenClimb(ClimbDriver& driver, uint32_t seed) {
    CTaskList& tasks = MainTaskList();
    tasks.RemoveTask(FindTitle());
    kit().SeedRandom(seed);
    tasks.AddTask(new CTowerInit(100, false), 4, "towerOn", true);
    Mouse().source = [&driver] { return driver.hand; };
}

ClimbResult RunClimb(uint32_t seed, long frameBudget, int stopAtFloor) {
    ResetGameState();
    ClimbDriver driver(frameBudget, stopAtFloor);
    RunOptions options;
    options.onStarted = [&] { StartDrivenClimb(driver, seed); };
    options.onFrame = [&](long) { return driver.OnFrame(); };
    if (GameMain(options) != 0) driver.result.stuck = true;
    Mouse().source = nullptr;
    return driver.result;
}

long ResidentKiB() {
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

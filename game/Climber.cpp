#include "game/Climber.h"

#ifdef __linux__
#include <unistd.h>
#endif
#include <algorithm>
#include <cstdio>

#include "battle/Status.h"
#include "battle/TurnChecker.h"
#include "battle/UnitBase.h"
#include "battle/UnitRegistry.h"
#include "game/HandOver.h"
#include "game/Planner.h"
#include "game/Startup.h"
#include "kernel/Mouse.h"
#include "kernel/TaskList.h"
#include "magic/Magic.h"
#include "magic/MagicPool.h"
#include "persistence/Save.h"
#include "screens/GameClear.h"
#include "screens/GameOver.h"
#include "screens/Title.h"
#include "ui/MessageWindow.h"

namespace {

// Where the player's clicks land: the action bar's buttons and an open spot
// of the tower away from every window and bar.
constexpr int kBarY = 30;
constexpr int kAttackX = 200;
int SlotX(int i) { return 180 + 62 + 50 * i + 24; }
constexpr int kOpenX = 480, kOpenY = 200;
// The pause bar's 中断する and the OK of its question.
constexpr int kSuspendX = 640, kSuspendY = 526;
constexpr int kSuspendOkX = 493, kSuspendOkY = 336;
// Frames after the suspend's clicks within which the game ends when it saved.
constexpr long kSuspendGraceFrames = 120;

bool IsEnemy(const CUnitBase* u) { return u && u->status->actPhase == 1; }
// A unit in the way that is not the player: an enemy or a statue.
bool Blocks(const CUnitBase* u) { return u && u->status->actPhase != 0; }

bool IsHeal(const std::string& name) { return name == "Water" || name == "SuperWater" || name == "HyperWater"; }
bool IsGrowth(const std::string& name) { return name == "LifeUp" || name == "PowerUp" || name == "RareLifeUp"; }

// The damage a magic deals to one enemy; 0 for magics that deal none.
int Damage(const CMagic& m) {
    static const char* const kDamaging[] = {"Fire",     "SuperFire",      "HyperFire", "FireBall",    "FireWall",
                                            "Leaf",     "SuperLeaf",      "HyperLeaf", "LeafScatter", "LeafSword",
                                            "WaterGun", "WaterSprinkler", "Lightning", "Punch",       "ElementPurge"};
    for (const char* name : kDamaging)
        if (m.internalName == name) return m.power;
    return 0;
}
// Magics cast at enemies: the damaging ones and those that stop one.
bool IsAttack(const CMagic& m) {
    return Damage(m) > 0 || m.internalName == "Sleep" || m.internalName == "Sealed" || m.internalName == "Trick";
}
// How she ranks magics: heals above all (kept longest), then the damaging
// ones by damage, then the rest by their power.
int Strength(const CMagic& m) {
    return Damage(m) > 0 ? 100 + Damage(m) : IsHeal(m.internalName) ? 1000 + m.power : m.power;
}

// An amount of element a as it reaches a unit: the element rule, and
// nothing to a drain of that element.
int Reaching(int amount, int a, const CStatus& target) {
    int t = target.element;
    if ((target.kindName == "Drain" || target.kindName == "SuperDrain") && a == t) return 0;
    if (a == 0 || t == 0 || a == t) return amount;
    if ((a == kFire && t == kLeaf) || (a == kLeaf && t == kWater) || (a == kWater && t == kFire)) return amount * 2;
    if ((a == kFire && t == kWater) || (a == kLeaf && t == kFire) || (a == kWater && t == kLeaf))
        return (amount + 1) / 2;
    return amount;
}
// What her plain attack does to a unit: her power (1 when weak).
int BlowDamage(const CStatus& me, const CStatus& target) {
    return Reaching(me.conditions[kWeak] > 0 ? 1 : me.power, me.element, target);
}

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
    case kNearestAhead: return nearest(dir);
    case kLineAhead:
        for (int k = 1; k <= m.range; ++k)
            if (enemyAt(p + dir * k)) return true;
        return false;
    case kBothSides:
        for (int k = 1; k <= m.range; ++k)
            if (enemyAt(p + k) || enemyAt(p - k)) return true;
        return false;
    case kNearestEachSide: return nearest(1) || nearest(-1);
    case kAtRange: return enemyAt(p + dir * m.range);
    default: return false;
    }
}

}  // namespace

void ClimbDriver::Click(int x, int y, bool right) {
    pending.push_back({x, y, false, false});
    pending.push_back({x, y, !right, right});
    pending.push_back({x, y, false, false});
}

void ClimbDriver::Trace() {
    // The lines added since the last frame: the window keeps the last few,
    // so find where the old tail continues.
    const std::vector<std::string>& lines = MessageWindow().lines;
    size_t from = 0;
    for (size_t shift = 0; shift <= seenLines.size(); ++shift) {
        size_t n = seenLines.size() - shift;
        if (n > lines.size()) continue;
        if (std::equal(seenLines.begin() + static_cast<long>(shift), seenLines.end(), lines.begin())) {
            from = n;
            break;
        }
    }
    for (size_t i = from; i < lines.size(); ++i) std::fprintf(trace, "  | %s\n", lines[i].c_str());
    seenLines = lines;
}

void ClimbDriver::Ended() {
    result.suspended = suspending && !result.suspendRefused && MainTaskList().exitRequested == 1;
}

bool ClimbDriver::OnFrame() {
    if (trace) Trace();
    if (result.frames++ >= frameBudget) {
        result.stuck = true;
        return false;
    }
    if (pending.empty()) {
        CTaskList& tasks = MainTaskList();
        if (auto* over = dynamic_cast<CGameOver*>(tasks.FindTask("gameover"))) {
            result.floor = over->deathFloor;
            result.killer = over->killerName;
            result.fell = true;
            return false;
        }
        CUnitBase* player = FindByKind("Player");
        if (auto* clear = dynamic_cast<CGameClear*>(tasks.FindTask("クリア判定")); clear && clear->state >= 1) {
            result.cleared = true;
            if (player) result.floor = player->status->floor;
            return false;
        }
        if (player) {
            if (startHp > 0 && player->status->maxHp < startHp) player->status->maxHp = player->status->hp = startHp;
            result.floor = player->status->floor;
            if (PlayerTurn(*player)) {
                // Stopped at her turn, when every speed has played the same frames.
                if (stopAtFloor > 0 && result.floor >= stopAtFloor) {
                    result.stopped = true;
                    return false;
                }
                if (suspendAtFloor > 0 && result.floor >= suspendAtFloor) {
                    if (!suspending) {
                        suspending = true;
                        suspendAsked = result.frames;
                        Click(kSuspendX, kSuspendY);
                        Click(kSuspendOkX, kSuspendOkY);
                    } else if (!tasks.exitRequested && result.frames - suspendAsked > kSuspendGraceFrames) {
                        // Her turn again long after the OK, the game not ending:
                        // the suspend file could not be written.
                        result.suspendRefused = true;
                        return false;
                    }
                } else {
                    if (planner)
                        planner->Act(*this);
                    else
                        Act();
                    ++result.turns;
                }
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
    if (trace) {
        std::fprintf(trace, "turn %d: floor %d hp %d/%d power %d element %d facing %s%s%s%s%s, magics", result.turns, p,
                     s.hp, s.maxHp, s.power, s.element, ahead > 0 ? "up" : "down", s.conditions[0] ? " poisoned" : "",
                     s.conditions[1] ? " asleep" : "", s.conditions[2] ? " sealed" : "",
                     s.conditions[3] ? " weak" : "");
        if (CMagicPool* pool = PlayerMagic())
            for (int i = 0; i < pool->Count(); ++i) std::fprintf(trace, " %s", pool->At(i)->internalName.c_str());
        std::fprintf(trace, "\n   near:");
        for (int f = p - 8; f <= p + 8; ++f)
            if (CUnitBase* u = UnitAt(f); u && u != player)
                std::fprintf(trace, " %+d %s(%d/%d e%d)", f - p, u->status->kindName.c_str(), u->status->hp,
                             u->status->maxHp, u->status->element);
        std::fprintf(trace, "\n");
    }

    CMagicPool* pool = PlayerMagic();
    const bool canCast = pool && s.conditions[kSeal] == 0;
    auto strongest = [&](auto&& usable) {
        int best = -1;
        for (int i = 0; canCast && i < pool->Count(); ++i)
            if (usable(*pool->At(i)) && (best < 0 || Strength(*pool->At(i)) > Strength(*pool->At(best)))) best = i;
        return best;
    };

    // 1. Low: heal.
    if (s.hp * 2 <= s.maxHp) {
        int heal = strongest([](const CMagic& m) { return IsHeal(m.internalName); });
        if (heal < 0) heal = strongest([](const CMagic& m) { return m.internalName == "RareLifeUp"; });
        if (heal >= 0) {
            Click(SlotX(heal), kBarY);
            return;
        }
    }
    // 2. Something in front: hit it, unless her blow would not fell it and a
    //    magic hits harder (or her blow would do nothing at all).
    CUnitBase* front = UnitAt(p + ahead);
    CUnitBase* back = UnitAt(p - ahead);
    if (Blocks(front) || IsEnemy(back)) {
        // Enemies on both sides: the one with fewer hit points first, but
        // never one her blow cannot hurt while the other one it can.
        bool behind = !Blocks(front) || (IsEnemy(front) && IsEnemy(back) && back->status->hp < front->status->hp);
        if (IsEnemy(front) && IsEnemy(back)) {
            bool hurtsFront = BlowDamage(s, *front->status) > 0, hurtsBack = BlowDamage(s, *back->status) > 0;
            if (hurtsFront != hurtsBack) behind = hurtsBack;
        }
        int dir = behind ? -ahead : ahead;
        CUnitBase* target = behind ? back : front;
        int blow = BlowDamage(s, *target->status);
        int magic = -1;
        if (IsEnemy(target) && blow < target->status->hp) {
            // The cheapest magic that fells it, else the strongest that beats her blow.
            const CStatus& t = *target->status;
            auto hurt = [&](const CMagic& m) { return Reaching(Damage(m), m.element, t); };
            for (int i = 0; canCast && i < pool->Count(); ++i) {
                const CMagic& m = *pool->At(i);
                if (Damage(m) > 0 && Hits(m, p, dir) && hurt(m) >= t.hp &&
                    (magic < 0 || hurt(m) < hurt(*pool->At(magic))))
                    magic = i;
            }
            if (magic < 0)
                magic = strongest([&](const CMagic& m) {
                    // Sleep, seal and mischief are kept for foes that take
                    // more than two of her blows.
                    return IsAttack(m) && Hits(m, p, dir) && Strength(m) > blow && (Damage(m) > 0 || t.hp > 2 * blow);
                });
            // Her blow does nothing (a drain of her element): casting any
            // magic of another element gives her that element.
            if (magic < 0 && blow == 0)
                magic = strongest([&](const CMagic& m) {
                    return m.element != t.element &&
                           (IsHeal(m.internalName) || IsGrowth(m.internalName) || (IsAttack(m) && Hits(m, p, dir)));
                });
        }
        if (dir != ahead) turn();
        Click(magic >= 0 ? SlotX(magic) : kAttackX, kBarY);
        return;
    }
    // 3. Nobody next to her: raise herself for good.
    {
        int growth = strongest([](const CMagic& m) { return IsGrowth(m.internalName); });
        if (growth >= 0) {
            Click(SlotX(growth), kBarY);
            return;
        }
    }
    // 4. The strongest damaging magic that reaches an enemy as she faces,
    //    else after turning round.
    for (int pass = 0; pass < 2; ++pass) {
        int dir = pass == 0 ? ahead : -ahead;
        int best = strongest([&](const CMagic& m) { return Damage(m) > 0 && Hits(m, p, dir); });
        if (best >= 0) {
            if (pass == 1) turn();
            Click(SlotX(best), kBarY);
            return;
        }
    }
    // 5. A full pool: forget the weakest magic.
    if (pool && pool->Count() > 0 && pool->Count() >= pool->capacity) {
        int weakest = 0;
        for (int i = 1; i < pool->Count(); ++i)
            if (Strength(*pool->At(i)) < Strength(*pool->At(weakest))) weakest = i;
        Click(SlotX(weakest), kBarY, true);
        return;
    }
    // 6. Walk up.
    if (s.direction != 0) turn();
    Click(kOpenX, kOpenY);
}

void StartDrivenClimb(ClimbDriver& driver, uint32_t seed, bool resume) {
    CTaskList& tasks = MainTaskList();
    tasks.RemoveTask(FindTitle());
    kit().Random().Seed(seed);
    OpenScreen({ScreenId::MainTower, 100, resume && CTitle::SuspendFileExists() ? 1 : 0});
    Mouse().source = [&driver] { return driver.hand; };
}

ClimbResult RunClimb(uint32_t seed, long frameBudget, int stopAtFloor, FILE* trace, int startHp, bool strong,
                     int speed) {
    ResetGameState();
    ClimbDriver driver(frameBudget, stopAtFloor);
    CPlanner planner;
    driver.trace = trace;
    driver.startHp = startHp;
    if (strong) {
        planner.trace = trace;
        driver.planner = &planner;
    }
    RunOptions options;
    options.onStarted = [&] {
        SaveRecord().SetSetting(kBattleSpeed, speed == 4 ? 2 : speed == 2 ? 1 : 0);
        StartDrivenClimb(driver, seed);
    };
    options.onFrame = [&](long) { return driver.OnFrame(); };
    if (GameMain(options) != 0) driver.result.stuck = true;
    Mouse().source = nullptr;
    return driver.result;
}

long ResidentKiB() {
#ifndef __linux__
    return 0;
#else
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
#endif
}

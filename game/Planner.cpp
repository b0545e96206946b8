#include "game/Planner.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "battle/Status.h"
#include "battle/UnitBase.h"
#include "battle/UnitRegistry.h"
#include "game/Climber.h"
#include "magic/Magic.h"
#include "magic/MagicPool.h"

namespace {

// Where the clicks land, as for the simple player.
constexpr int kBarY = 30;
constexpr int kAttackX = 200;
int SlotX(int i) { return 180 + 62 + 50 * i + 24; }
constexpr int kOpenX = 480, kOpenY = 200;

constexpr int kTopFloor = 100;
constexpr int kSiegeTurns = 400;  // turns she waits at most below the last keeper
constexpr int kGatherFloor = 3;   // rows 9..11 of the line-up come: weak, and fairies that teach heals

bool IsEnemy(const CUnitBase* u) { return u && u->status && u->status->actPhase == 1; }
bool Is(const CStatus& s, const char* kind) { return s.kindName == kind; }
bool IsKeeper(const CStatus& s) { return Is(s, "FloorKeeper") || Is(s, "SuperKeeper") || Is(s, "LastKeeper"); }
bool Asleep(const CStatus& s) { return s.conditions[kSleep] > 0; }

bool IsHeal(const std::string& n) { return n == "Water" || n == "SuperWater" || n == "HyperWater"; }
int HealAmount(const CMagic& m, const CStatus& me) {
    if (m.internalName == "Water") return 15;
    if (m.internalName == "SuperWater") return 25;
    if (m.internalName == "HyperWater" || m.internalName == "RareLifeUp") return me.maxHp;
    return 0;
}

// The damage a magic deals to each enemy it reaches (Lightning is left out:
// its caster naps afterwards).
int Damage(const CMagic& m) {
    static const char* const kDamaging[] = {"Fire",     "SuperFire",      "HyperFire", "FireBall",    "FireWall",
                                            "Leaf",     "SuperLeaf",      "HyperLeaf", "LeafScatter", "LeafSword",
                                            "WaterGun", "WaterSprinkler", "Punch",     "ElementPurge"};
    for (const char* name : kDamaging)
        if (m.internalName == name) return m.power;
    return 0;
}

// An amount of element a as it reaches a unit: the element rule, and
// nothing to a drain of that element.
int Reaching(int amount, int a, const CStatus& target) {
    int t = target.element;
    if ((Is(target, "Drain") || Is(target, "SuperDrain")) && a == t) return 0;
    if (a == 0 || t == 0 || a == t) return amount;
    if ((a == kFire && t == kLeaf) || (a == kLeaf && t == kWater) || (a == kWater && t == kFire)) return amount * 2;
    if ((a == kFire && t == kWater) || (a == kLeaf && t == kFire) || (a == kWater && t == kLeaf))
        return (amount + 1) / 2;
    return amount;
}
int BlowDamage(const CStatus& from, const CStatus& to) {
    return Reaching(from.conditions[kWeak] > 0 ? 1 : from.power, from.element, to);
}
// What an enemy's blow does to her.
int EnemyBlow(const CStatus& e, const CStatus& me) {
    if (Is(e, "ElementKiller") && me.element != kNoElement) return 2 * (e.conditions[kWeak] > 0 ? 1 : e.power);
    return BlowDamage(e, me);
}

// How much she wants to keep a magic in her pool.
int Value(const CMagic& m, const CStatus& me) {
    const std::string& n = m.internalName;
    if (n == "LifeUp") return me.maxHp < 100 ? 99 : 0;
    if (n == "PowerUp") return me.power < 5 ? 99 : 0;
    static const struct {
        const char* name;
        int value;
    } kValues[] = {{"HyperWater", 100},    {"RareLifeUp", 95}, {"SuperWater", 90},  {"Water", 80},
                   {"Sleep", 60},          {"HyperFire", 55},  {"HyperLeaf", 55},   {"LeafSword", 45},
                   {"WaterSprinkler", 45}, {"SuperLeaf", 40},  {"SuperFire", 40},   {"FireWall", 40},
                   {"Blow", 25},           {"WaterGun", 35},   {"Punch", 30},       {"FireBall", 30},
                   {"LeafScatter", 25},    {"LeafPoison", 25}, {"EnemyPoison", 25}, {"ElementPurge", 10},
                   {"Trick", 10},          {"Fire", 12},       {"Leaf", 8},         {"Sealed", 5}};
    for (const auto& v : kValues)
        if (n == v.name) return v.value;
    return 2;
}

struct Hit {
    CUnitBase* unit;
    int damage;
};

// The units a magic cast from floor p facing dir reaches, with the damage
// each takes (by its description's range).
std::vector<Hit> Reach(const CMagic& m, int p, int dir) {
    std::vector<Hit> hits;
    int dmg = Damage(m);
    auto add = [&](CUnitBase* u) {
        if (IsEnemy(u)) hits.push_back({u, Reaching(dmg, m.element, *u->status)});
    };
    auto nearest = [&](int d) -> CUnitBase* {
        for (int k = 1; k <= m.range; ++k) {
            CUnitBase* u = UnitAt(p + d * k);
            if (!u || (m.skipsStatues && u->status->actPhase != 1)) continue;
            return u;
        }
        return nullptr;
    };
    switch (m.rangeShape) {
    case kNearestAhead: add(nearest(dir)); break;
    case kLineAhead:
        for (int k = 1; k <= m.range; ++k) add(UnitAt(p + dir * k));
        break;
    case kBothSides:
        for (int k = 1; k <= m.range; ++k) {
            add(UnitAt(p + k));
            add(UnitAt(p - k));
        }
        break;
    case kNearestEachSide:
        add(nearest(1));
        add(nearest(-1));
        break;
    case kAtRange: add(UnitAt(p + dir * m.range)); break;
    default: break;
    }
    return hits;
}

// What the enemies do to her in their next phase while she stands on q,
// from their kinds' visible rules; the units in gone are felled by then.
double Threat(int q, const CStatus& me, const std::vector<CUnitBase*>& gone) {
    double total = 0;
    for (CUnitBase* u : Units()) {
        if (!IsEnemy(u) || std::find(gone.begin(), gone.end(), u) != gone.end()) continue;
        const CStatus& e = *u->status;
        if (e.hp <= 0 || Asleep(e)) continue;
        int d = std::abs(e.floor - q);
        if (d == 0 || d > 9) continue;
        if (Is(e, "WaterShinobi")) {
            if (d <= 2) total += std::max(me.hp / 2, Reaching(e.power, e.element, me));
            continue;
        }
        if (d == 1) {
            int blow = EnemyBlow(e, me);
            if (Is(e, "Puncher")) blow = std::max(blow, 5);
            if (Is(e, "PoisonSlime")) blow += 2;
            total += blow;
        }
        if (e.conditions[kSeal] > 0) continue;
        if (Is(e, "Meteor") && d == 3) total += Reaching(3, kFire, me);
        if (Is(e, "Karegi") && d >= 2 && d <= 3) total += 0.9 * Reaching(3, kLeaf, me);
        if (Is(e, "WaterArmy") && d >= 2 && d <= 5) total += 0.3 * Reaching(2, kWater, me);
        if (Is(e, "LeafDrain") && d <= 2) total += 0.6;
    }
    return total;
}

// The largest blow an awake enemy within reach could deal her.
int NearDanger(int p, const CStatus& me) {
    int worst = 0;
    for (CUnitBase* u : Units()) {
        if (!IsEnemy(u) || Asleep(*u->status)) continue;
        int d = std::abs(u->status->floor - p);
        if (d <= 2) worst = std::max(worst, EnemyBlow(*u->status, me));
        if (Is(*u->status, "WaterShinobi") && d <= 5) worst = std::max(worst, me.hp / 2);
    }
    return worst;
}

// The hit points a keeper takes from her before her blows fell it.
int KeeperToll(const CStatus& k, const CStatus& me) {
    int blow = std::max(BlowDamage(me, k), 1);
    return ((k.hp + blow - 1) / blow - 1) * EnemyBlow(k, me);
}

}  // namespace

void CPlanner::Act(ClimbDriver& driver) {
    CUnitBase* player = FindByKind("Player");
    CStatus& s = *player->status;
    const int p = s.floor;
    const int ahead = s.direction == 1 ? -1 : 1;
    CMagicPool* pool = PlayerMagic();
    const bool canCast = pool && s.conditions[kSeal] == 0;
    ++turns;

    std::string what;
    auto turnTo = [&](int dir) {
        if (dir != ahead) driver.Click(kOpenX, kOpenY, true);
    };
    auto cast = [&](int slot, int dir, const char* why) {
        turnTo(dir);
        driver.Click(SlotX(slot), kBarY);
        what = std::string(why) + " " + pool->At(slot)->internalName;
    };
    auto strike = [&](int dir, const char* why) {
        turnTo(dir);
        driver.Click(kAttackX, kBarY);
        what = why;
    };
    auto walk = [&](int dir) {
        turnTo(dir);
        driver.Click(kOpenX, kOpenY);
        what = dir > 0 ? "walk up" : "walk down";
    };
    auto done = [&] {
        if (trace) {
            std::fprintf(trace, "plan %d: floor %d hp %d/%d power %d element %d%s: %s |", turns, p, s.hp, s.maxHp,
                         s.power, s.element, gathering ? " gathering" : "", what.c_str());
            for (int i = 0; pool && i < pool->Count(); ++i)
                std::fprintf(trace, " %s", pool->At(i)->internalName.c_str());
            std::fprintf(trace, " |");
            for (int f = p - 6; f <= p + 6; ++f)
                if (CUnitBase* u = UnitAt(f); u && u != player)
                    std::fprintf(trace, " %+d %s(%d)", f - p, u->status->kindName.c_str(), u->status->hp);
            std::fprintf(trace, "\n");
        }
    };
    // The best slot by a score (higher first), -1 when none qualifies (score < 0).
    auto pick = [&](auto&& score) {
        int best = -1, bestScore = -1;
        for (int i = 0; canCast && i < pool->Count(); ++i) {
            int v = score(*pool->At(i));
            if (v >= 0 && v > bestScore) best = i, bestScore = v;
        }
        return best;
    };
    auto healCount = [&] {
        int n = 0;
        for (int i = 0; pool && i < pool->Count(); ++i)
            if (IsHeal(pool->At(i)->internalName) || (pool->At(i)->internalName == "RareLifeUp")) ++n;
        return n;
    };
    // The heal that fits the hit points she misses best.
    auto bestHeal = [&] {
        int need = s.maxHp - s.hp;
        return pick([&](const CMagic& m) {
            int amount = HealAmount(m, s);
            if (amount == 0) return -1;
            int got = std::min(amount, need);
            return got * 10 - (amount - got) / 4;
        });
    };

    // Gathering ends with her caps reached and a pool nearly all heals.
    if (gathering &&
        ((s.maxHp >= 100 && s.power >= 5 && pool && healCount() >= pool->capacity - 1) || turns > gatherTurns))
        gathering = false;

    // A full pool drops what the next fallen enemy would teach: its attack
    // magics are better spent.
    const bool poolFull = pool && pool->Count() >= pool->capacity;
    CUnitBase* front = UnitAt(p + ahead);
    CUnitBase* back = UnitAt(p - ahead);
    const bool adjacent = IsEnemy(front) || IsEnemy(back);

    // 0. ミズシノ near: its cut halves her hit points, so it goes before any heal
    //    (one next to her is struck below).
    bool cutterNext = false;
    for (CUnitBase* k : {front, back})
        if (IsEnemy(k) && Is(*k->status, "WaterShinobi") && !Asleep(*k->status)) cutterNext = true;
    for (CUnitBase* u : cutterNext ? std::vector<CUnitBase*>{} : Units()) {
        if (!IsEnemy(u) || !Is(*u->status, "WaterShinobi") || Asleep(*u->status) || s.hp <= 8) continue;
        const int d = u->status->floor - p, dir = d > 0 ? 1 : -1;
        if (std::abs(d) > 5 || std::abs(d) == 1) continue;
        int stop = pick([&](const CMagic& m) {
            for (const Hit& h : Reach(m, p, dir))
                if (h.unit == u && h.damage >= u->status->hp) return 300 - Value(m, s);
            if (m.internalName == "Sleep")
                for (int k = 1; k <= m.range; ++k)
                    if (CUnitBase* w = UnitAt(p + dir * k); IsEnemy(w)) return w == u ? 200 : -1;
            // Sealed, it can neither cut nor jump.
            if (m.internalName == "Sealed" && u->status->conditions[kSeal] == 0 && std::abs(d) <= m.range) return 250;
            return -1;
        });
        if (stop >= 0) {
            cast(stop, dir, "stop the cutter with");
            return done();
        }
        // Two floors away it cuts, three away it cannot jump (it would land on
        // her): a step back from two or three floors brings it next to her
        // after its jump, without a cut, and her blow comes first.
        const int away = p - dir;
        if ((std::abs(d) == 2 || std::abs(d) == 3) && away >= 1 && away <= kTopFloor && !UnitAt(away) &&
            Threat(away, s, {}) <= Threat(p, s, {}) + 0.5) {
            walk(-dir);
            return done();
        }
        if (std::abs(d) == 2 && !UnitAt(p + dir)) {
            walk(dir);
            return done();
        }
    }

    // 1. Heal when low, or when the blows around could fell her.
    {
        int danger = NearDanger(p, s);
        bool low = s.hp * 100 <= 40 * s.maxHp || s.hp <= danger;
        // A keeper that levels her up (a full heal) falls before it can fell her.
        for (CUnitBase* k : {front, back})
            if (IsEnemy(k) && (Is(*k->status, "FloorKeeper") || Is(*k->status, "SuperKeeper")) &&
                s.hp > KeeperToll(*k->status, s) + 5 && danger <= k->status->power)
                low = false;
        if (low && s.hp < s.maxHp) {
            int heal = bestHeal();
            if (heal >= 0) {
                cast(heal, ahead, "heal");
                return done();
            }
        }
    }

    // 2. An enemy next to her: fell the most dangerous one she can.
    if (adjacent) {
        struct Option {
            int dir;
            CUnitBase* unit;
            int blow;
            int killMagic;  // cheapest magic that fells it, -1 none
            int danger;
        };
        std::vector<Option> options;
        for (int dir : {ahead, -ahead}) {
            CUnitBase* u = UnitAt(p + dir);
            if (!IsEnemy(u)) continue;
            const CStatus& t = *u->status;
            Option o{dir, u, BlowDamage(s, t), -1, Asleep(t) ? 0 : EnemyBlow(t, s)};
            o.killMagic = pick([&](const CMagic& m) {
                for (const Hit& h : Reach(m, p, dir))
                    if (h.unit == u && h.damage >= t.hp) return 200 - Value(m, s);
                return -1;
            });
            options.push_back(o);
        }
        auto rank = [&](const Option& o) {
            bool fells = o.blow >= o.unit->status->hp || o.killMagic >= 0;
            return (fells ? 1000 : 0) + (o.blow > 0 ? 500 : 0) + o.danger * 10 - o.unit->status->hp;
        };
        const Option& o = *std::max_element(options.begin(), options.end(),
                                            [&](const Option& a, const Option& b) { return rank(a) < rank(b); });
        const CStatus& t = *o.unit->status;
        // At the last keeper: a statue behind her holds off what comes from below.
        if (Is(t, "LastKeeper") && !UnitAt(p - o.dir)) {
            bool coming = false;
            for (CUnitBase* u : Units())
                if (IsEnemy(u) && u != o.unit && (u->status->floor - p) * o.dir < 0 &&
                    std::abs(u->status->floor - p) <= 8)
                    coming = true;
            int stone = pick([](const CMagic& m) { return m.internalName == "SetStone" ? 1 : -1; });
            if (coming && stone >= 0) {
                cast(stone, -o.dir, "statue behind");
                return done();
            }
        }
        if (o.blow >= t.hp) {
            strike(o.dir, "strike");
            return done();
        }
        if (o.killMagic >= 0 && (o.danger >= 3 || IsKeeper(t) || o.blow == 0 || poolFull)) {
            cast(o.killMagic, o.dir, "fell with");
            return done();
        }
        // A heavy hitter she cannot fell: put it to sleep or push it away.
        if (o.danger >= 8 && !Asleep(t)) {
            int stop = pick([&](const CMagic& m) {
                return m.internalName == "Sleep" ? 2 : m.internalName == "Blow" ? 1 : -1;
            });
            if (stop >= 0) {
                cast(stop, o.dir, "stop");
                return done();
            }
        }
        // Her blow does nothing: another element first.
        if (o.blow == 0) {
            int other = pick([&](const CMagic& m) {
                if (m.element == t.element) return -1;
                for (const Hit& h : Reach(m, p, o.dir))
                    if (h.unit == o.unit && h.damage > 0) return 100 - Value(m, s) + 100;
                return 100 - Value(m, s);
            });
            if (other >= 0) {
                cast(other, o.dir, "change element with");
                return done();
            }
        }
        // Still nothing she can do to it: step away, so it follows instead of striking.
        if (o.blow == 0 && s.conditions[kSeal] > 0 && p - o.dir >= 1 && !UnitAt(p - o.dir) &&
            !IsEnemy(UnitAt(p - 2 * o.dir))) {
            walk(-o.dir);
            return done();
        }
        // A keeper or a heavy hitter: the strongest magic that beats her blow.
        if (IsKeeper(t) || o.danger >= 8) {
            int best = pick([&](const CMagic& m) {
                for (const Hit& h : Reach(m, p, o.dir))
                    if (h.unit == o.unit && h.damage > o.blow) return h.damage;
                return -1;
            });
            if (best >= 0) {
                cast(best, o.dir, "hurt with");
                return done();
            }
        }
        strike(o.dir, "strike");
        return done();
    }

    // 3. Raise herself for good.
    {
        int growth = pick([&](const CMagic& m) {
            if (m.internalName == "PowerUp" && s.power < 5) return 3;
            if (m.internalName == "LifeUp" && s.maxHp < 100) return 2;
            if (m.internalName == "RareLifeUp" && s.maxHp < 100) return 1;
            return -1;
        });
        if (growth >= 0) {
            cast(growth, ahead, "grow");
            return done();
        }
    }

    // 4. Before a foe her blow would not fell comes next to her: take the
    //    element that fells it at one blow (water against a fire god).
    {
        CUnitBase* next = nullptr;
        for (CUnitBase* u : Units()) {
            if (!IsEnemy(u) || IsKeeper(*u->status) || Asleep(*u->status)) continue;
            int d = std::abs(u->status->floor - p);
            if (d >= 2 && d <= 6 && (!next || d < std::abs(next->status->floor - p))) next = u;
        }
        if (next && BlowDamage(s, *next->status) < next->status->hp) {
            const CStatus& t = *next->status;
            const int dir = t.floor > p ? 1 : -1;
            const bool god = Is(t, "FireGod");
            int want = -1;
            for (int e : {kWater, kFire, kLeaf, kNoElement}) {
                CStatus as = s;
                as.element = e;
                if (e != s.element && BlowDamage(as, t) >= t.hp && want < 0) want = e;
            }
            int slot = want < 0 ? -1 : pick([&](const CMagic& m) {
                if (m.element != want) return -1;
                for (const Hit& h : Reach(m, p, dir))
                    if (h.damage > 0) return 300 - Value(m, s);
                if (IsHeal(m.internalName))
                    return god || s.maxHp - s.hp >= HealAmount(m, s) / 2 ? 200 - Value(m, s) : -1;
                return Value(m, s) < 40 ? 100 - Value(m, s) : -1;
            });
            if (slot >= 0) {
                cast(slot, dir, "take the element with");
                return done();
            }
        }
    }

    // 5. From afar: fell what would hurt her first, hurt a fire god or a keeper.
    {
        int bestSlot = -1, bestDir = 0, bestScore = 0;
        for (int dir : {ahead, -ahead}) {
            for (int i = 0; canCast && i < pool->Count(); ++i) {
                const CMagic& m = *pool->At(i);
                int score = 0;
                if (m.internalName == "Lightning") {
                    // Five to everyone within six floors, then a nap: only when it
                    // fells at least two and leaves nobody awake near her.
                    int fells = 0;
                    bool survivor = false;
                    for (int k = -m.range; k <= m.range; ++k) {
                        CUnitBase* u = k ? UnitAt(p + k) : nullptr;
                        if (!IsEnemy(u)) continue;
                        if (m.power >= u->status->hp)
                            ++fells;
                        else if (std::abs(k) <= 4 && !Asleep(*u->status))
                            survivor = true;
                    }
                    if (fells >= 2 && !survivor) score = 20 * fells;
                } else if ((m.internalName == "LeafPoison" || m.internalName == "EnemyPoison")) {
                    for (const Hit& h : Reach(m, p, dir))
                        if (IsKeeper(*h.unit->status) && h.unit->status->conditions[kPoison] == 0) score = 25;
                } else if (m.internalName == "Sleep") {
                    for (const Hit& h : Reach(m, p, dir)) {
                        const CStatus& t = *h.unit->status;
                        if (!Asleep(t) && (Is(t, "WaterShinobi") || Is(t, "FireGod"))) score = 50;
                    }
                } else if (Damage(m) > 0) {
                    for (const Hit& h : Reach(m, p, dir)) {
                        const CStatus& t = *h.unit->status;
                        bool fells = h.damage >= t.hp;
                        bool ranged = Is(t, "WaterShinobi") || Is(t, "Meteor") || Is(t, "Karegi") ||
                                      Is(t, "WaterArmy") || Is(t, "LeafDrain");
                        if (fells && ranged)
                            score += 40;
                        else if (fells && EnemyBlow(t, s) >= 8)
                            score += 30;
                        else if (fells && BlowDamage(s, t) < t.hp)
                            score += 20;
                        if (IsKeeper(t) && std::abs(t.floor - p) >= 2) score += h.damage * 3;
                        if (Is(t, "FireGod") && !fells && h.damage > 0) score += 10;
                    }
                    score -= Value(m, s) / 10;
                }
                if (score > bestScore) bestSlot = i, bestDir = dir, bestScore = score;
            }
        }
        if (bestSlot >= 0) {
            cast(bestSlot, bestDir, "from afar");
            return done();
        }
    }

    // 6. A full pool takes no new magic: make room by forgetting a useless one.
    auto forgettable = [&](int threshold) {
        if (!pool || pool->Count() == 0 || pool->Count() < pool->capacity) return -1;
        // The last magic of another element than water stays: casting it is
        // how she leaves the water element before a drain of water.
        int others = 0;
        for (int i = 0; i < pool->Count(); ++i) others += pool->At(i)->element != kWater;
        int weakest = -1;
        for (int i = 0; i < pool->Count(); ++i) {
            if (others == 1 && pool->At(i)->element != kWater) continue;
            if (weakest < 0 || Value(*pool->At(i), s) < Value(*pool->At(weakest), s)) weakest = i;
        }
        return weakest >= 0 && Value(*pool->At(weakest), s) < threshold ? weakest : -1;
    };
    auto forget = [&](int slot) {
        driver.Click(SlotX(slot), kBarY, true);
        what = "forget " + pool->At(slot)->internalName;
    };
    if (int junk = forgettable(10); junk >= 0 && Threat(p, s, {}) < 1) {
        forget(junk);
        return done();
    }

    // 7. Walk, wait or step back.
    auto freeFloor = [&](int f) { return f >= 1 && f <= kTopFloor && !UnitAt(f); };
    const double tWait = Threat(p, s, {});
    const double tUp = freeFloor(p + 1) ? Threat(p + 1, s, {}) : 1e9;
    const double tDown = freeFloor(p - 1) ? Threat(p - 1, s, {}) : 1e9;
    // A ninja of water waiting three floors away comes next to her after one step back.
    bool shinobiAt3 = false;
    CUnitBase* above2 = UnitAt(p + 2);
    for (CUnitBase* u : Units())
        if (IsEnemy(u) && Is(*u->status, "WaterShinobi") && !Asleep(*u->status) && u->status->floor - p == 3)
            shinobiAt3 = true;
    const bool keeperAbove = IsEnemy(above2) && IsKeeper(*above2->status);
    bool goUp = !gathering || p < kGatherFloor;
    if (goUp && tUp < 1e9) {
        bool readyForKeeper = s.hp * 10 >= 7 * s.maxHp || bestHeal() < 0;
        if (keeperAbove && !Is(*above2->status, "LastKeeper"))
            readyForKeeper = readyForKeeper || s.hp > KeeperToll(*above2->status, s) + 10;
        if (keeperAbove && !readyForKeeper && waits < 30) {
            ++waits;
            cast(bestHeal(), ahead, "heal before the keeper");
            return done();
        }
        // Below the last keeper (it never moves): wait two floors away while
        // what comes from below teaches her more, until her hit points and
        // heals can outlast its blows.
        bool hold = false;
        if (keeperAbove && Is(*above2->status, "LastKeeper") && siege < kSiegeTurns) {
            int stock = s.hp;
            for (int i = 0; pool && i < pool->Count(); ++i)
                if (int amount = HealAmount(*pool->At(i), s)) stock += std::min(amount, s.maxHp) - 5;
            hold = stock < KeeperToll(*above2->status, s) + 15;
            siege += hold;
        }
        if (!hold && (tUp <= 0.01 || tUp <= tWait || (keeperAbove && tUp < s.hp / 2) ||
                      (waits >= 8 && tUp < s.hp / 3) || (waits >= 30 && tUp < s.hp))) {
            waits = 0;
            walk(1);
            return done();
        }
    }
    if (shinobiAt3 && tDown <= tWait && tDown < 1e9) {
        walk(-1);
        return done();
    }
    if (tDown + 0.5 < tWait && tDown < 1e9) {
        walk(-1);
        return done();
    }
    ++waits;
    // Waiting: top up her hit points, or make room in a full pool.
    {
        int need = s.maxHp - s.hp;
        int heal = pick([&](const CMagic& m) {
            int amount = HealAmount(m, s);
            return amount > 0 && amount <= need + 2 ? amount : -1;
        });
        if (heal >= 0) {
            cast(heal, ahead, "top up");
            return done();
        }
    }
    if (int slot = forgettable(gathering ? 1000 : 30); slot >= 0) {
        forget(slot);
        return done();
    }
    // A blow into the empty air in front of her ends the turn.
    int dir = !UnitAt(p + ahead) ? ahead : -ahead;
    strike(dir, "wait");
    return done();
}

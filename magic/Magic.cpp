/*
 * Holds what the kinds of magic share: target search, effect placement and the frame around a
 * cast. BeginCast stores a snapshot of the units and the log count, a kind's Update does its work
 * and calls EndCast, and Finalize compares the snapshot with the present state. The performed flag
 * links the last two, so a task dropped before its cast has no consequences.
 */
#include "magic/Magic.h"

#include <cstdint>

#include "battle/Tower.h"
#include "battle/UnitBase.h"
#include "battle/UnitRegistry.h"
#include "kernel/Canvas.h"
#include "kernel/TaskList.h"
#include "magic/MagicPool.h"
#include "persistence/Gallery.h"
#include "persistence/Save.h"
#include "presentation/Flash.h"
#include "ui/MessageWindow.h"

void CMagic::Update() { EndCast(); }

namespace {
// Everything a magic can change about the units on the tower (not the
// poses: a caster's sprite hides while its cast pose plays).
std::string UnitsState() {
    // A text made only to be compared for equality. The separators matter: without them 1 and 12
    // would read the same as 11 and 2.
    std::string out;
    for (CUnitBase* unit : Units()) {
        // The address identifies the unit, so one that joins, leaves or is replaced changes the
        // text even if the numbers match.
        out += std::to_string(reinterpret_cast<uintptr_t>(unit));
        if (const CStatus* s = unit->status) {
            for (int v : {s->hp, s->maxHp, s->power, s->floor, s->direction, s->element}) {
                out += ',';
                out += std::to_string(v);
            }
            for (int c : s->conditions) {
                out += ',';
                out += std::to_string(c);
            }
        }
        if (const CMagicPool* pool = unit->magicPool)
            for (int i = 0; i < pool->Count(); ++i) {
                out += ';';
                out += std::to_string(reinterpret_cast<uintptr_t>(pool->At(i)));
            }
        out += "|";
    }
    return out;
}
}  // namespace

void CMagic::BeginCast() {
    unitsAtCast = UnitsState();
    logAtCast = MessageWindow().added;
}

void CMagic::Finalize() {
    // Kept in a local because the flag is cleared at once while its old value still decides the
    // rest.
    bool wasCast = performed;
    performed = false;  // an enemy's magic is registered again for its next cast
    // A cast that moved, hurt, helped or changed nobody and wrote nothing
    // says so; a move it queued counts as an effect.
    if (wasCast && logAtCast >= 0 && MessageWindow().added == logAtCast && UnitsState() == unitsAtCast &&
        !MainTaskList().FindTask("magicmove"))
        AddBattleMessage("しかし何も起こらなかった。");
    // Disarms the check, so a later Finalize without a new BeginCast writes no message.
    logAtCast = -1;
    if (!wasCast || !caster || caster->actPhase != 0) return;
    // This holds for kNoElement as well: a neutral magic takes away the element the player had.
    caster->element = element;
    CTower* tower = Tower();
    if (tower && tower->towerKind == 0) Gallery().Add(CGallery::kSpells);
}

MagicDescriptor CMagic::Descriptor() const {
    MagicDescriptor d;
    d.displayName = displayName;
    d.shortName = shortName;
    d.internalName = internalName;
    d.description = description;
    d.power = power;
    d.element = element;
    d.range = range;
    for (int i = 0; i < 3; ++i) d.reserved[i] = reserved[i];
    d.rangeShape = rangeShape;
    d.skipsStatues = skipsStatues;
    return d;
}

CUnitBase* CMagic::NearestTarget(int dir) const {
    if (!caster) return nullptr;
    // Searches outwards from the next floor, so the first match is the nearest. An ally is passed
    // over and doesn't block: with range 2, an opponent behind it is still found. Range 0 finds
    // nobody.
    for (int k = 1; k <= range; ++k) {
        CUnitBase* unit = UnitAt(caster->floor + dir * k);
        if (!unit || !unit->status) continue;
        const CStatus& s = *unit->status;
        if (s.actPhase == caster->actPhase) continue;  // the caster's own side
        if (skipsStatues && s.actPhase == 2) continue;
        return unit;
    }
    return nullptr;
}

void CMagic::EffectAnchor(int t, int& x, int& y) const {
    // Without a caster the shift is zero and the anchor is (0, 0). With the caster on floor 5 at
    // (100, 200), floor 7 gives (228, 184).
    int f = caster ? caster->floor : t;
    x = (caster ? caster->cellX : 0) + 64 * (t - f);
    y = (caster ? caster->cellY : 0) - 8 * (t - f);
}

bool CMagic::AddEffect(CDraw* effect) {
    if (!effect) return false;
    // After a false return the pointer is null or already deleted, so the caller must not use it
    // again.
    if (SaveRecord().MagicEffectsSkipped()) {
        delete effect;
        return false;
    }
    Canvas().AddDraw(effect, 3000, "effect", true);
    return true;
}

void CMagic::AddWhiteFlash() {
    if (SaveRecord().MagicEffectsSkipped()) return;
    Canvas().AddDraw(new CFlash(Rgb(255, 255, 255)), 3000, "Effect", true);
}

void CMagic::EndCast() {
    if (caster) caster->acted = 1;
    // Set before the removal, because Finalize reads it to tell a finished cast from a dropped
    // one.
    performed = true;
    MainTaskList().RemoveTask(this);  // may delete this: nothing after it
}

void CMagic::SetValues(const char* display, const char* shortLabel, const char* text, int kindPower, int kindElement,
                       int kindRange, int shape, bool skipStatues) {
    // internalName is left alone, so running Init again keeps the name CMagicPool::Add stored.
    displayName = display;
    shortName = shortLabel;
    description = text;
    power = kindPower;
    element = kindElement;
    range = kindRange;
    reserved[0] = reserved[1] = reserved[2] = 0;
    rangeShape = shape;
    skipsStatues = skipStatues;
}

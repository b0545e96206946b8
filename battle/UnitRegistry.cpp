/*
 * Keeps the list of units in step with the main task list. PlaceUnit and RestoreUnit enter a unit
 * in both, and RemoveUnit and ClearUnits take it out of both, dropping what is bound to it first.
 * The lookups walk the list in placement order and skip units without a status.
 */
#include "battle/UnitRegistry.h"

#include <algorithm>
#include <cstring>

#include "battle/BattleHooks.h"
#include "battle/Tower.h"
#include "battle/UnitBase.h"
#include "battle/UnitBound.h"
#include "persistence/Bytes.h"

namespace {
std::vector<CUnitBase*>& Registry() {
    static auto* units = new std::vector<CUnitBase*>();
    return *units;
}
}  // namespace

CUnitBase* PlaceUnit(CUnitBase* unit, int floor, const std::string& kindName) {
    if (!unit) return nullptr;
    CTower* tower = Tower();
    // The unit belongs to this call from here on, so a caller may go on only with the returned
    // pointer.
    if (!tower || floor < 1 || floor > tower->floorCount || UnitAt(floor)) {
        delete unit;
        return nullptr;
    }
    unit->startFloor = floor;
    unit->placeOrder = static_cast<int>(Registry().size());
    Registry().push_back(unit);
    MainTaskList().AddTask(unit, 10000, "unit", true);
    if (unit->status) unit->status->kindName = kindName;
    return unit;
}

void RestoreUnit(CUnitBase* unit, const unsigned char* record) {
    if (!unit || !record) return;
    unit->placeOrder = static_cast<int>(Registry().size());
    Registry().push_back(unit);
    MainTaskList().AddTask(unit, 10000, "unit", true);
    CStatus* s = unit->status;
    if (!s) return;
    auto at = [&](int i) { return bytes::GetI32(record + 128 + 4 * i); };
    // The record is applied after AddTask, so its values win over any set while adding. The
    // maximum is capped before hp, which depends on it: 250 of 300 comes back as 100 of 100.
    s->maxHp = std::min(at(1), 100);
    s->hp = std::min(at(0), s->maxHp);
    s->power = at(2);
    s->floor = at(3);
    for (int c = 0; c < 4; ++c) s->conditions[static_cast<size_t>(c)] = at(4 + c);
    s->element = at(8);
    s->direction = at(9);
    s->screenX = at(10);
    s->screenY = at(11);
    // The limit matches the 127 bytes WriteSaveRecord keeps, so reading ends inside the name field
    // even without a null byte.
    s->kindName =
        std::string(reinterpret_cast<const char*>(record), strnlen(reinterpret_cast<const char*>(record), 127));
    if (BattleHook().placeDrawing) BattleHook().placeDrawing(unit);
}

void RemoveUnit(CUnitBase* unit) {
    if (!unit) return;
    // Orders, casts and poses still queued for it go first.
    auto& units = Registry();
    // Only a unit still listed has its status read; an unlisted pointer may already be deleted.
    if (std::find(units.begin(), units.end(), unit) != units.end()) DropBoundTo(unit->status);
    MainTaskList().RemoveTask(unit);  // finalized and deleted: compare only from here on
    // Searched afresh, because an iterator from before the removal would be stale if finalizing
    // had changed the list.
    auto it = std::find(units.begin(), units.end(), unit);
    if (it != units.end()) units.erase(it);
}

CUnitBase* UnitAt(int floor) {
    // If two units share a floor, the one placed first is returned.
    for (CUnitBase* u : Registry())
        if (u->status && u->status->floor == floor) return u;
    return nullptr;
}

CUnitBase* FindByKind(const std::string& kindName) {
    for (CUnitBase* u : Registry())
        if (u->status && u->status->kindName == kindName) return u;
    return nullptr;
}

int CountEnemiesIn(int from, int span) {
    int n = 0;
    // A span of 7 from floor 10 covers 10 to 17, which is eight floors.
    for (CUnitBase* u : Registry())
        if (u->status && u->status->actPhase == 1 && from <= u->status->floor && u->status->floor <= from + span) ++n;
    return n;
}

void ClearUnits() {
    // Walks a copy, so the loop holds even if a removal changes the registry.
    std::vector<CUnitBase*> units = Registry();
    for (CUnitBase* u : units) {
        DropBoundTo(u->status);
        MainTaskList().RemoveTask(u);
    }
    Registry().clear();
}

std::vector<CUnitBase*> Units() { return Registry(); }
size_t UnitCount() { return Registry().size(); }

void ForgetUnits() { Registry().clear(); }

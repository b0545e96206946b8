// The unit registry: the one list of every unit on the tower, in placement
// order. Each unit is at the same time the main task list's owned "unit" task.
#pragma once

#include <string>
#include <vector>

class CUnitBase;

// Places a new unit on a free floor of the registered tower; otherwise the
// unit is deleted and null returned.
CUnitBase* PlaceUnit(CUnitBase* unit, int floor, const std::string& kindName);
// Re-adds a unit of a resumed climb with the values of its 176-byte record.
void RestoreUnit(CUnitBase* unit, const unsigned char* record);
void RemoveUnit(CUnitBase* unit);
CUnitBase* UnitAt(int floor);
CUnitBase* FindByKind(const std::string& kindName);
// Enemies (actPhase 1) on floors from .. from + span, both ends included.
int CountEnemiesIn(int from, int span);
void ClearUnits();
// The units in registry order (a copy: safe against removals while walking).
std::vector<CUnitBase*> Units();
size_t UnitCount();
// Empties the registry without touching the units (their tasks are gone:
// the state reset between tests and climbs).
void ForgetUnits();

#include "battle/UnitDead.h"

#include "battle/Tower.h"
#include "battle/UnitBase.h"
#include "battle/UnitRegistry.h"
#include "magic/MagicBuilder.h"
#include "screens/Gallery.h"

std::function<void(CUnitBase* player, CStatus* killer, int floor)> onPlayerFallen;

const CStatus* CUnitDead::BoundTo() const { return running ? nullptr : unit->status; }

void CUnitDead::Update() {
    running = true;
    CStatus* s = unit->status;
    AddBattleMessage(s->displayName + "は倒れた。");
    if (s->actPhase == 1) {
        if (auto* builder = MainTaskList().Get<CMagicBuilder>("magicbuilder")) builder->Learn(s->element, s->screenX, s->screenY);
        CTower* tower = Tower();
        if (tower && tower->towerKind == 0) Gallery().Add(CGallery::kEnemies);
        RemoveUnit(unit);
    } else if (s->actPhase == 0) {
        if (onPlayerFallen) onPlayerFallen(unit, killer, s->floor);
    } else {
        RemoveUnit(unit);
    }
    MainTaskList().RemoveTask(this);
}

#include "magic/ElementTrans.h"

#include <vector>

#include "battle/UnitBase.h"
#include "battle/UnitRegistry.h"
#include "presentation/Effect_ElementTrans.h"

CElementTrans::CElementTrans(CStatus* caster) : CMagic(caster) { CElementTrans::Init(); }

void CElementTrans::Init() {
    SetValues("属性転写", "属転", "前後5マス以内にいる敵全てを自分の属性にする。", 0, kNoElement, 5, kBothSides, false);
}

void CElementTrans::Update() {
    if (caster) {
        // Every unit from range below to range above, the caster's own floor included.
        std::vector<CUnitBase*> reached;
        for (int t = caster->floor - range; t <= caster->floor + range; ++t)
            for (CUnitBase* unit : Units())
                if (unit->status && unit->status->floor == t) reached.push_back(unit);
        for (CUnitBase* unit : reached)
            if (unit->status->actPhase != 0)
                AddEffect(new CEffect_ElementTrans(caster->element, caster->screenX, caster->screenY,
                                                   unit->status->screenX, unit->status->screenY));
        // The caster's own element, not this magic's: the player keeps hers until the cast ends.
        for (CUnitBase* unit : reached) unit->status->element = caster->element;
    }
    EndCast();
}

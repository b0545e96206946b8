/*
 * Runs CLeaf's casting with power 3 and a range of 3.
 */
#include "magic/SuperLeaf.h"

CSuperLeaf::CSuperLeaf(CStatus* caster) : CLeaf(caster) { CSuperLeaf::Init(); }

void CSuperLeaf::Init() {
    SetValues("乱れ花", "乱花", "前方3階分にいる敵全員に3のダメージを与える。", 3, kLeaf, 3, kLineAhead, false);
}

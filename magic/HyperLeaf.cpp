/*
 * Changes only the values; CLeaf::Update reads range and so walks four floors.
 */
#include "magic/HyperLeaf.h"

CHyperLeaf::CHyperLeaf(CStatus* caster) : CLeaf(caster) { CHyperLeaf::Init(); }

void CHyperLeaf::Init() {
    SetValues("花鳥風月", "花鳥", "前方4階分にいる敵全員に6のダメージを与える。", 6, kLeaf, 4, kLineAhead, false);
}

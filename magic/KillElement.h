// CKillElement: "エレメントキラー", the enemies' strike that strips the
// element of the unit in front and then hits it twice as hard. No internal name.
#pragma once

#include "magic/Magic.h"

class CKillElement : public CMagic {
public:
    explicit CKillElement(CStatus* caster);
    void Init() override;
    void Update() override;
};

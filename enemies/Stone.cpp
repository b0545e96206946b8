#include "enemies/Stone.h"

#include "persistence/Save.h"
#include "presentation/AnimationSheet.h"

void CStone::Init() {
    MakeStatus(10, 0, kNoElement, "石像：ruz",
               "ruzの姿を写した石像。,そう簡単には破壊されない。,ただ、身代わりになってくれるわけではないので注意。",
               2);
    // The statue wears the same look as ruz herself.
    bool usual = SaveRecord().UsualLook();
    sheet = new CAnimationSheet(usual ? "data/Enemy/Stone.png" : "data/Enemy/Stone_Short.png", 48, 72);
    FinishSetUp();
}

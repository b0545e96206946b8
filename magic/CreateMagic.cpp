// The magic factory: one line per internal name. A kind not written yet has
// no maker and gives null, like a name outside the table.
#include "magic/ElementPurge.h"
#include "magic/ElementTrans.h"
#include "magic/Fire.h"
#include "magic/FireBall.h"
#include "magic/FireWall.h"
#include "magic/HyperFire.h"
#include "magic/HyperLeaf.h"
#include "magic/HyperWater.h"
#include "magic/Leaf.h"
#include "magic/LeafPoison.h"
#include "magic/LeafScatter.h"
#include "magic/LeafSword.h"
#include "magic/LifeUp.h"
#include "magic/Lightning.h"
#include "magic/Magic.h"
#include "magic/Normal.h"
#include "magic/PositionBlow.h"
#include "magic/PositionChange.h"
#include "magic/PowerUp.h"
#include "magic/Punch.h"
#include "magic/RareLifeUp.h"
#include "magic/Sealed.h"
#include "magic/SetStone.h"
#include "magic/Sleep.h"
#include "magic/SuperFire.h"
#include "magic/SuperLeaf.h"
#include "magic/SuperWater.h"
#include "magic/Trick.h"
#include "magic/Water.h"
#include "magic/WaterGun.h"
#include "magic/WaterSprinkler.h"

namespace {

using Maker = CMagic* (*)(CStatus*);

// Wraps a constructor in an ordinary function, because C++ gives constructors no address to store.
// Each instance has the same signature, so one table can hold makers for unrelated classes. The
// object comes from new and nothing here keeps a pointer to it.
template <class Kind>
CMagic* Make(CStatus* caster) {
    return new Kind(caster);
}

// A row may hold a null maker, which CreateMagic turns into a null result instead of calling it.
struct Entry {
    const char* name;
    Maker make;
};

// The name is the lookup key and need not resemble the class: "Move" makes a CNormal and "Blow" a
// CPositionBlow. Names must stay unique, since a second row with the same name would never be
// reached.
constexpr Entry kKinds[] = {
    {"Move", Make<CNormal>},
    {"ElementTrans", Make<CElementTrans>},
    {"PositionChange", Make<CPositionChange>},
    {"LifeUp", Make<CLifeUp>},
    {"Blow", Make<CPositionBlow>},
    {"SetStone", Make<CSetStone>},
    {"Sealed", Make<CSealed>},
    {"ElementPurge", Make<CElementPurge>},
    {"Punch", Make<CPunch>},
    {"Fire", Make<CFire>},
    {"FireBall", Make<CFireBall>},
    {"SuperFire", Make<CSuperFire>},
    {"HyperFire", Make<CHyperFire>},
    {"FireWall", Make<CFireWall>},
    {"Water", Make<CWater>},
    {"WaterGun", Make<CWaterGun>},
    {"WaterSprinkler", Make<CWaterSprinkler>},
    {"SuperWater", Make<CSuperWater>},
    {"Sleep", Make<CSleep>},
    {"HyperWater", Make<CHyperWater>},
    {"Leaf", Make<CLeaf>},
    {"LeafSword", Make<CLeafSword>},
    {"LeafScatter", Make<CLeafScatter>},
    {"SuperLeaf", Make<CSuperLeaf>},
    {"HyperLeaf", Make<CHyperLeaf>},
    {"LeafPoison", Make<CLeafPoison>},
    {"Trick", Make<CTrick>},
    {"RareLifeUp", Make<CRareLifeUp>},
    {"Lightning", Make<CLightning>},
    {"PowerUp", Make<CPowerUp>},
};

}  // namespace

// Compares whole names, case included, so "Fire" cannot pick the "FireBall" row whatever their
// order. Each successful call builds a new object, and callers must be ready for null.
CMagic* CreateMagic(const std::string& internalName, CStatus* caster) {
    for (const Entry& kind : kKinds)
        if (internalName == kind.name) return kind.make ? kind.make(caster) : nullptr;
    return nullptr;
}

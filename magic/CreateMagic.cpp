// The magic factory: one line per internal name. A kind not written yet has
// no maker and gives null, like a name outside the table.
#include "magic/Fire.h"
#include "magic/Leaf.h"
#include "magic/Magic.h"
#include "magic/Water.h"

namespace {

using Maker = CMagic* (*)(CStatus*);

template <class Kind>
CMagic* Make(CStatus* caster) {
    return new Kind(caster);
}

struct Entry {
    const char* name;
    Maker make;
};

constexpr Entry kKinds[] = {
    {"Move", nullptr},            // CNormal
    {"ElementTrans", nullptr},    // CElementTrans
    {"PositionChange", nullptr},  // CPositionChange
    {"LifeUp", nullptr},          // CLifeUp
    {"Blow", nullptr},            // CPositionBlow
    {"SetStone", nullptr},        // CSetStone
    {"Sealed", nullptr},          // CSealed
    {"ElementPurge", nullptr},    // CElementPurge
    {"Punch", nullptr},           // CPunch
    {"Fire", Make<CFire>},
    {"FireBall", nullptr},        // CFireBall
    {"SuperFire", nullptr},       // CSuperFire
    {"HyperFire", nullptr},       // CHyperFire
    {"FireWall", nullptr},        // CFireWall
    {"Water", Make<CWater>},
    {"WaterGun", nullptr},        // CWaterGun
    {"WaterSprinkler", nullptr},  // CWaterSprinkler
    {"SuperWater", nullptr},      // CSuperWater
    {"Sleep", nullptr},           // CSleep
    {"HyperWater", nullptr},      // CHyperWater
    {"Leaf", Make<CLeaf>},
    {"LeafSword", nullptr},       // CLeafSword
    {"LeafScatter", nullptr},     // CLeafScatter
    {"SuperLeaf", nullptr},       // CSuperLeaf
    {"HyperLeaf", nullptr},       // CHyperLeaf
    {"LeafPoison", nullptr},      // CLeafPoison
    {"Trick", nullptr},           // CTrick
    {"RareLifeUp", nullptr},      // CRareLifeUp
    {"Lightning", nullptr},       // CLightning
    {"PowerUp", nullptr},         // CPowerUp
};

}  // namespace

CMagic* CreateMagic(const std::string& internalName, CStatus* caster) {
    for (const Entry& kind : kKinds)
        if (internalName == kind.name) return kind.make ? kind.make(caster) : nullptr;
    return nullptr;
}

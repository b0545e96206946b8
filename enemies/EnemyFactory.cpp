// CreateEnemy: the enemy factory, a table from kind name to constructor.
#include <map>

#include "enemies/Beginner_Army.h"
#include "enemies/Beginner_Fire.h"
#include "enemies/Beginner_Karegi.h"
#include "enemies/Beginner_Leaf.h"
#include "enemies/Beginner_Water.h"
#include "enemies/Changer.h"
#include "enemies/Drain.h"
#include "enemies/ElementKiller.h"
#include "enemies/Enemy.h"
#include "enemies/FireEvil.h"
#include "enemies/FireFairy.h"
#include "enemies/FireGod.h"
#include "enemies/FloorKeeper.h"
#include "enemies/Karegi.h"
#include "enemies/LastKeeper.h"
#include "enemies/LeafDrain.h"
#include "enemies/LeafFairy.h"
#include "enemies/MagicKiller.h"
#include "enemies/Meteor.h"
#include "enemies/Nomal.h"
#include "enemies/Pixie.h"
#include "enemies/PoisonSlime.h"
#include "enemies/Puncher.h"
#include "enemies/SealEnemy.h"
#include "enemies/Shinobi.h"
#include "enemies/Stone.h"
#include "enemies/SuperDrain.h"
#include "enemies/SuperKeeper.h"
#include "enemies/Tornado.h"
#include "enemies/ToughGuy.h"
#include "enemies/Trans.h"
#include "enemies/WaterArmy.h"
#include "enemies/WaterFairy.h"
#include "enemies/WaterShinobi.h"
#include "enemies/Weeker.h"
#include "enemies/Zakest.h"
#include "enemies/Zako.h"

namespace {
// Gives each kind a plain function of the same signature, so that one pointer type, Maker, can
// hold them all. T must derive from CEnemy and have a constructor that needs no arguments.
template <class T>
CEnemy* Make() {
    // Only the constructor runs. The status, sheet and actions appear in the kind's Init, so the
    // result must not be used as a finished unit before that.
    return new T();
}
using Maker = CEnemy* (*)();

// Every kind of the roster, by the name the tables and saves use.
const std::map<std::string, Maker>& Makers() {
    // Built at the first call and kept for the rest of the run, so it does not depend on the order
    // in which other static objects are set up. Keys are matched exactly, case included, and must
    // stay as the tables spell them, "Nomal" too. A new kind needs its header above and a row
    // here, or its name yields null; if a key appeared twice, the map would keep one entry.
    static const std::map<std::string, Maker> makers = {
        {"Stone", Make<CStone>},
        {"FloorKeeper", Make<CFloorKeeper>},
        {"SuperKeeper", Make<CSuperKeeper>},
        {"LastKeeper", Make<CLastKeeper>},
        {"Zako", Make<CZako>},
        {"ToughGuy", Make<CToughGuy>},
        {"Zakest", Make<CZakest>},
        {"Drain", Make<CDrain>},
        {"Nomal", Make<CNomal>},
        {"Tornado", Make<CTornado>},
        {"SuperDrain", Make<CSuperDrain>},
        {"Shinobi", Make<CShinobi>},
        {"Trans", Make<CTrans>},
        {"Weeker", Make<CWeeker>},
        {"SealEnemy", Make<CSealEnemy>},
        {"ElementKiller", Make<CElementKiller>},
        {"Puncher", Make<CPuncher>},
        {"Changer", Make<CChanger>},
        {"FireFairy", Make<CFireFairy>},
        {"FireEvil", Make<CFireEvil>},
        {"FireGod", Make<CFireGod>},
        {"Meteor", Make<CMeteor>},
        {"WaterFairy", Make<CWaterFairy>},
        {"PoisonSlime", Make<CPoisonSlime>},
        {"WaterArmy", Make<CWaterArmy>},
        {"WaterShinobi", Make<CWaterShinobi>},
        {"LeafFairy", Make<CLeafFairy>},
        {"Karegi", Make<CKaregi>},
        {"LeafDrain", Make<CLeafDrain>},
        {"Pixie", Make<CPixie>},
        {"Beginner_Karegi", Make<CBeginner_Karegi>},
        {"Beginner_Leaf", Make<CBeginner_Leaf>},
        {"Beginner_Water", Make<CBeginner_Water>},
        {"Beginner_Fire", Make<CBeginner_Fire>},
        {"Beginner_Army", Make<CBeginner_Army>},
        {"MagicKiller", Make<CMagicKiller>},
    };
    return makers;
}
}  // namespace

// Each call makes a separate object, which the caller receives: "Drain" gives a new CDrain,
// "drain" gives null. Callers must test for null, since names can come from a data file.
CEnemy* CreateEnemy(const std::string& name) {
    // find leaves the table unchanged for an unknown name; the map is const, so operator[] could
    // not be used.
    auto it = Makers().find(name);
    return it == Makers().end() || !it->second ? nullptr : it->second();
}

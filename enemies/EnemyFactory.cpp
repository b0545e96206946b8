// CreateEnemy: the enemy factory, a table from kind name to constructor.
#include <map>

#include "enemies/Enemy.h"
#include "enemies/Zako.h"
#include "enemies/Zakest.h"

namespace {
template <class T>
CEnemy* Make() {
    return new T();
}
using Maker = CEnemy* (*)();

// Every kind of the roster; a name without a class yet makes nothing.
const std::map<std::string, Maker>& Makers() {
    static const std::map<std::string, Maker> makers = {
        {"Stone", nullptr},         {"FloorKeeper", nullptr},     {"SuperKeeper", nullptr},
        {"LastKeeper", nullptr},    {"Zako", Make<CZako>},        {"ToughGuy", nullptr},
        {"Zakest", Make<CZakest>},  {"Drain", nullptr},           {"Nomal", nullptr},
        {"Tornado", nullptr},       {"SuperDrain", nullptr},      {"Shinobi", nullptr},
        {"Trans", nullptr},         {"Weeker", nullptr},          {"SealEnemy", nullptr},
        {"ElementKiller", nullptr}, {"Puncher", nullptr},         {"Changer", nullptr},
        {"FireFairy", nullptr},     {"FireEvil", nullptr},        {"FireGod", nullptr},
        {"Meteor", nullptr},        {"WaterFairy", nullptr},      {"PoisonSlime", nullptr},
        {"WaterArmy", nullptr},     {"WaterShinobi", nullptr},    {"LeafFairy", nullptr},
        {"Karegi", nullptr},        {"LeafDrain", nullptr},       {"Pixie", nullptr},
        {"Beginner_Karegi", nullptr}, {"Beginner_Leaf", nullptr}, {"Beginner_Water", nullptr},
        {"Beginner_Fire", nullptr}, {"Beginner_Army", nullptr},   {"MagicKiller", nullptr},
    };
    return makers;
}
}  // namespace

CEnemy* CreateEnemy(const std::string& name) {
    auto it = Makers().find(name);
    return it == Makers().end() || !it->second ? nullptr : it->second();
}

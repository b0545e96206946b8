// The main tower's magic tables alone (the first input byte picks which of
// Normal, Fire, Leaf, Water, Rare.csv the rest replaces): the five are read
// as the set-up reads them, the chosen one's names are walked and each made
// into its magic, and the learning step after a fallen enemy draws from it
// on floors all over the tower, filling her pool. The four others are the
// test tower's short tables: the scripted draws never reach them.
#include <algorithm>
#include <deque>

#include "battle/Status.h"
#include "battle/Tower.h"
#include "battle/UnitBase.h"
#include "battle/UnitRegistry.h"
#include "fuzz/FastFuzz.h"
#include "fuzz/TableKit.h"
#include "heroine/Player.h"
#include "magic/Magic.h"
#include "magic/MagicBuilder.h"

namespace {

using tablekit::TableKit;

constexpr int kFloors = 100;
constexpr const char* kFolder = "data/distribution/FuzzTower/";
constexpr const char* kShortTables = "data/distribution/TestTower/";
constexpr int kLearnFloors[] = {1, 2, 9, 23, 37, 50, 64, 79, 88, 100};

}  // namespace

HIRYO_FUZZ_TARGET(MagicTableRead) {
    if (size < 1) return 0;
    const int which = data[0] % 5;
    auto k = std::make_unique<TableKit>();
    TableKit* scripted = k.get();
    fastfuzz::CacheImages(*k);
    fastfuzz::Begin(std::move(k));
    // The short tables are written for the first input; after that only the
    // one the last input replaced is put back.
    static std::string shortTables[5];
    static int replaced = -1;
    for (int i = 0; i < 5; ++i) {
        if (i == which || (replaced >= 0 && i != replaced)) continue;
        std::string& bytes = shortTables[i];
        if (bytes.empty() && !datafiles::Read(std::string(kShortTables) + CMagicBuilder::kFiles[i], bytes))
            fastfuzz::Broken("MagicTableRead", std::string("no test tower table ") + CMagicBuilder::kFiles[i]);
        fastfuzz::PutData(std::string(kFolder) + CMagicBuilder::kFiles[i],
                          reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    }
    fastfuzz::PutData(std::string(kFolder) + CMagicBuilder::kFiles[which], data + 1, size - 1);
    replaced = which;
    fastfuzz::DefaultFont();
    MainTaskList().RegisterObject("tower", new CTower(kFloors, 0, 0));
    auto* builder = new CMagicBuilder(kFloors, kFolder);
    MainTaskList().RegisterObject("magicbuilder", builder);
    CUnitBase* player = PlaceUnit(new CPlayer(10, 1, 8), 1, "Player");
    const CDistribution& table = *builder->tables[static_cast<size_t>(which)];
    for (int floor = 0; floor <= kFloors + 1; ++floor)
        for (const std::string& name : table.Floor(floor)) {
            if (name.empty() || name.find(',') != std::string::npos)
                fastfuzz::Broken("MagicTableRead",
                                 "floor " + std::to_string(floor) + " holds the name \"" + name + "\"");
            delete CreateMagic(name, player ? player->status : nullptr);
        }
    if (player && player->status) {
        // The learning step's draw (1..100) that lands on the table: Normal
        // from an enemy of no element (4..30), Rare likewise (1..3), the
        // element tables from an enemy of their element (11..100).
        const int element =
            which == CMagicBuilder::kNormalTable || which == CMagicBuilder::kRareTable ? kNoElement : which;
        const int roll = which == CMagicBuilder::kRareTable ? 0 : which == CMagicBuilder::kNormalTable ? 10 : 50;
        for (int floor : kLearnFloors) {
            player->status->floor = floor;
            for (int i = 0; i < 4; ++i) {
                scripted->script = {roll};
                builder->Learn(element, 480, 270);
                scripted->script.clear();
            }
        }
        player->status->floor = 1;
        fuzzing::Frames(2);
    }
    fastfuzz::End();
    return 0;
}

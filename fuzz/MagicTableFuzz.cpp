// The main tower's magic tables (data/distribution/Tower1/{Normal,Fire,Leaf,
// Water,Rare}.csv; the first input byte picks which one the rest replaces):
// read by the set-up of a new climb, then drawn from the way a fallen enemy
// leaves a magic, on floors all over the tower; the automatic player then
// casts what she learned.
#include <deque>

#include "battle/Status.h"
#include "battle/UnitBase.h"
#include "battle/UnitRegistry.h"
#include "fuzz/DataFuzz.h"
#include "fuzz/TableKit.h"
#include "game/Climber.h"
#include "kernel/Mouse.h"
#include "magic/MagicBuilder.h"
#include "screens/TowerInit.h"

namespace {

using tablekit::TableKit;

constexpr int kFloors[] = {1, 2, 9, 23, 37, 50, 64, 79, 88, 100};
constexpr long kCastFrames = 160;

}  // namespace

HIRYO_FUZZ_TARGET(MagicTable) {
    if (size < 1) return 0;
    const int table = data[0] % 5;
    auto k = std::make_unique<TableKit>();
    TableKit* scripted = k.get();
    datafuzz::Reset(1, false, std::move(k));
    datafuzz::PutData(std::string("data/distribution/Tower1/") + CMagicBuilder::kFiles[table], data + 1, size - 1);
    if (datafuzz::Start()) {
        MainTaskList().AddTask(new CTowerInit(100, false), 4, "towerOn", true);
        datafuzz::Frames(1);
        auto* builder = MainTaskList().Get<CMagicBuilder>("magicbuilder");
        CUnitBase* player = FindByKind("Player");
        if (builder && player && player->status) {
            // The learning step's draw (1..100) that lands on the table:
            // Normal from an enemy of no element (4..30), Rare likewise (1..3),
            // the element tables from an enemy of their element (11..100).
            const int element =
                table == CMagicBuilder::kNormalTable || table == CMagicBuilder::kRareTable ? kNoElement : table;
            const int roll = table == CMagicBuilder::kRareTable ? 0 : table == CMagicBuilder::kNormalTable ? 10 : 50;
            for (int floor : kFloors) {
                if (floor != player->status->floor && UnitAt(floor)) continue;
                player->status->floor = floor;
                for (int i = 0; i < 4; ++i) {
                    scripted->script = {roll};
                    builder->Learn(element, 480, 270);
                    scripted->script.clear();
                    datafuzz::Frames(3);
                }
            }
            // Back to the first floor, and she casts what she holds.
            if (!UnitAt(1)) player->status->floor = 1;
            ClimbDriver driver(kCastFrames);
            Mouse().source = [&driver] { return driver.hand; };
            while (driver.OnFrame()) MainTaskList().RunFrame();
            Mouse().source = nullptr;
        }
    }
    datafuzz::End();
    return 0;
}

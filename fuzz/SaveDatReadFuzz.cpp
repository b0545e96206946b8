// save/save.dat alone: on the main tower (its set-up's tables left out) the
// loader brings back the units and her magic pool; the resumed climb must
// keep one unit a floor inside the tower, at most one player, and hit
// points within their bounds. Suspended again as the pause bar does, the
// file it writes must load back to the same file.
#include <set>

#include "battle/Status.h"
#include "battle/Tower.h"
#include "battle/UnitBase.h"
#include "battle/UnitRegistry.h"
#include "fuzz/FastFuzz.h"
#include "persistence/Save.h"
#include "platform/SaveFiles.h"
#include "screens/Load.h"

namespace {
constexpr int kFloors = 100;

// Resumes the climb suspended in save/save.dat; what a suspend now writes.
std::string Resume() {
    MainTaskList().RegisterObject("tower", new CTower(kFloors, 0, 0));
    MainTaskList().AddTask(new CLoad(), 4, "読み込み", true);
    fuzzing::Frames(1);
    std::set<int> floors;
    int players = 0;
    for (CUnitBase* unit : Units()) {
        const CStatus* s = unit->status;
        if (!s) continue;
        if (s->floor < 1 || s->floor > kFloors || !floors.insert(s->floor).second)
            fastfuzz::Broken("SaveDatRead",
                             "a unit on floor " + std::to_string(s->floor) + " that is outside or taken");
        if (s->maxHp > 100 || s->hp > s->maxHp)
            fastfuzz::Broken("SaveDatRead", "hit points " + std::to_string(s->hp) + " of " + std::to_string(s->maxHp));
        players += s->kindName == "Player";
    }
    if (players > 1) fastfuzz::Broken("SaveDatRead", std::to_string(players) + " players");
    CSave& save = SaveRecord();
    save.Init();
    return save.SuspendBytes();
}
}  // namespace

HIRYO_FUZZ_TARGET(SaveDatRead) {
    fastfuzz::Begin();
    fastfuzz::DefaultFont();
    fuzzing::PutFile(CSave::kSuspendFile, data, size);
    const std::string first = Resume();
    fastfuzz::End();
    fastfuzz::Begin();
    fastfuzz::DefaultFont();
    fuzzing::PutFile(CSave::kSuspendFile, reinterpret_cast<const uint8_t*>(first.data()), first.size());
    if (Resume() != first) fastfuzz::Broken("SaveDatRead", "a suspend of the resumed climb loads back different");
    fastfuzz::End();
    return 0;
}

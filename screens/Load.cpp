#include "screens/Load.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <string>

#include "battle/Status.h"
#include "battle/Tower.h"
#include "battle/UnitRegistry.h"
#include "enemies/Enemy.h"
#include "heroine/Player.h"
#include "kernel/BGM.h"
#include "kernel/TaskList.h"
#include "magic/MagicPool.h"
#include "persistence/Bytes.h"
#include "persistence/Save.h"
#include "platform/Printable.h"
#include "platform/SaveFiles.h"
#include "screens/HandOver.h"

namespace {

constexpr size_t kRecord = CSave::kUnitRecordBytes;
constexpr size_t kPool = CSave::kPoolBytes;
static_assert(kPool == CMagicPool::kRecordBytes);

// A record that would break the one-unit-a-floor rule of the registry.
bool FloorTaken(const unsigned char* record) {
    int floor = bytes::GetI32(record + 140);
    CTower* tower = Tower();
    if (tower && (floor < 1 || floor > tower->floorCount)) return true;
    return UnitAt(floor) != nullptr;
}

// The ranges the battle can give a unit's fields (hit points, power,
// conditions, element, facing, screen place), by their index in the
// record's block of numbers at byte 128; RestoreUnit holds the maximum
// hit points to 100 and the hit points to the maximum itself.
struct FieldRange {
    int index;
    const char* name;
    int32_t low, high;
};
constexpr FieldRange kRanges[] = {
    {0, "hit points", 0, INT32_MAX},
    {1, "maximum hit points", 1, INT32_MAX},
    {2, "power", 0, 999},
    {4, "poison turns", 0, 99},
    {5, "sleep turns", 0, 99},
    {6, "seal turns", 0, 99},
    {7, "weakness turns", 0, 99},
    {8, "element", kNoElement, kWater},
    {9, "facing", 0, 1},
    {10, "screen x", -65536, 65536},
    {11, "screen y", -65536, 65536},
};

// Holds every field of a record to its range; what was out of range, "" when nothing.
std::string HoldToRanges(unsigned char* record) {
    std::string held;
    for (const FieldRange& f : kRanges) {
        unsigned char* at = record + 128 + 4 * f.index;
        const int32_t v = bytes::GetI32(at);
        if (v >= f.low && v <= f.high) continue;
        const int32_t kept = std::clamp(v, f.low, f.high);
        bytes::PutI32(at, kept);
        held += std::string(held.empty() ? "" : ", ") + f.name + " " + std::to_string(v) + " held to " +
                std::to_string(kept);
    }
    return held;
}

}  // namespace

bool SuspendHoldsPlayer(const std::string& data) {
    if (data.size() < 4) return false;
    const auto* records = reinterpret_cast<const unsigned char*>(data.data()) + 4;
    for (size_t i = 0; i < (data.size() - 4) / kRecord; ++i) {
        const unsigned char* record = records + i * kRecord;
        const int32_t floor = bytes::GetI32(record + 140);
        if (bytes::GetText(record, 127) == "Player" && floor >= 1 && floor <= 100) return true;
    }
    return false;
}

void CLoad::Update() {
    CTaskList& tasks = MainTaskList();
    const char* path = CSave::kSuspendFile;
    std::string data;
    constexpr size_t cap = 4 + kRecord * kMaxUnits + kPool;
    savefiles::ReadStatus status = savefiles::ReadFile(path, data, cap);
    if (status != savefiles::ReadStatus::kOk) {
        // Missing or unreadable: nothing to load. Damaged (too large, not a
        // plain file; said on stderr already): it goes, as a read file does.
        if (status == savefiles::ReadStatus::kDamaged) savefiles::Remove(path);
        tasks.RemoveTask(this);
        return;
    }

    // The file is 4 + 176 N + 1284 bytes. When the count disagrees with the
    // size, the size decides: a size that fits whole records and the magic
    // block means only the count was damaged; otherwise the file was cut
    // short (or padded), and only the records it holds whole are loaded,
    // with the magic block only where the count still puts it in the file.
    const int64_t size = static_cast<int64_t>(data.size());
    const auto recordBytes = static_cast<int64_t>(kRecord), poolBytes = static_cast<int64_t>(kPool);
    const int64_t stated = size >= 4 ? bytes::GetI32(reinterpret_cast<const uint8_t*>(data.data())) : 0;
    const int64_t whole = size >= 4 ? (size - 4) / recordBytes : 0;
    int64_t count = stated;
    bool poolPresent = true;
    std::string problem;
    if (size < 4) {
        count = 0;
        poolPresent = false;
        problem = "it is " + std::to_string(size) + " bytes long, too short for its unit count";
    } else if (stated >= 0 && size == 4 + stated * recordBytes + poolBytes) {
        // Intact.
    } else if (size >= 4 + poolBytes && (size - 4 - poolBytes) % recordBytes == 0) {
        count = (size - 4 - poolBytes) / recordBytes;
        problem = "it counts " + std::to_string(stated) + " units, but its size fits " + std::to_string(count) +
                  " with their magic block";
    } else {
        count = stated < 0 ? whole : std::min(stated, whole);
        poolPresent = count == stated && 4 + stated * recordBytes + poolBytes <= size;
        problem = stated < 0 ? "its unit count is " + std::to_string(stated) + " and its " + std::to_string(size) +
                                   " bytes fit no whole file"
                             : "it is " + std::to_string(size) + " bytes long, not the " +
                                   std::to_string(4 + stated * recordBytes + poolBytes) + " that " +
                                   std::to_string(stated) + " units take";
    }
    if (!problem.empty())
        std::fprintf(stderr, "hiryo: %s is damaged: %s; loading the %lld whole unit records it holds%s\n",
                     savefiles::ShownPath(path).c_str(), problem.c_str(), static_cast<long long>(count),
                     poolPresent ? "" : ", without the magic block");

    const auto* records = reinterpret_cast<const unsigned char*>(data.data()) + (size >= 4 ? 4 : 0);
    bool playerLoaded = false;
    for (int64_t i = 0; i < count; ++i) {
        std::array<unsigned char, kRecord> copy{};
        std::copy_n(records + static_cast<size_t>(i) * kRecord, kRecord, copy.begin());
        unsigned char* record = copy.data();
        std::string kind = bytes::GetText(record, 127);
        const std::string shown = Printable(kind);
        auto skip = [&](const char* why) {
            std::fprintf(stderr, "hiryo: %s: unit record %lld (\"%s\") skipped: %s\n",
                         savefiles::ShownPath(path).c_str(), static_cast<long long>(i), shown.c_str(), why);
        };
        if (FloorTaken(record)) {
            skip("its floor is outside the tower or taken");
            continue;
        }
        if (std::string held = HoldToRanges(record); !held.empty())
            std::fprintf(stderr, "hiryo: %s: unit record %lld (\"%s\") is damaged: %s\n",
                         savefiles::ShownPath(path).c_str(), static_cast<long long>(i), shown.c_str(), held.c_str());
        if (kind == "Player") {
            if (playerLoaded) {
                skip("a second player");
                continue;
            }
            playerLoaded = true;
            auto* player = new CPlayer(10, 1, 8);
            RestoreUnit(player, record);
            tasks.AddTask(new CTowerBGM(player->status ? player->status->power : 1), 100, "BGM変更", true);
            HandOver({ScreenId::ClearCheck, 0, 0, player});
        } else if (CEnemy* enemy = CreateEnemy(kind)) {
            RestoreUnit(enemy, record);
        } else {
            skip("no such kind");
        }
    }

    if (!playerLoaded)
        std::fprintf(stderr,
                     "hiryo: %s holds no player: the resumed climb has only its %zu other units; leave it "
                     "from the pause bar\n",
                     savefiles::ShownPath(path).c_str(), Units().size());

    if (CMagicPool* pool = PlayerMagic(); pool && poolPresent) {
        std::array<uint8_t, kPool> block{};
        std::copy_n(records + static_cast<size_t>(count) * kRecord, kPool, block.begin());
        pool->ReadRecord(block);
    }

    savefiles::Remove(path);
    tasks.RemoveTask(this);
}

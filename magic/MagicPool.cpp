/*
 * Owns the player's magics and converts them to and from a fixed-size save record. The list has no
 * gaps, and magics are saved by internal name only, so loading builds new objects through
 * CreateMagic and Add.
 */
#include "magic/MagicPool.h"

#include <algorithm>

#include "kernel/TaskList.h"
#include "magic/Magic.h"
#include "persistence/Bytes.h"
#include "platform/Cp932.h"

CMagicPool::~CMagicPool() {
    while (!magics.empty()) {
        delete magics.back();
        magics.pop_back();
    }
}

bool CMagicPool::Add(CMagic* magic, const std::string& name) {
    if (!magic) return false;
    if (Count() >= capacity) {
        delete magic;
        return false;
    }
    magic->internalName = name;
    magics.push_back(magic);
    return true;
}

void CMagicPool::Remove(CMagic* magic) {
    auto it = std::find(magics.begin(), magics.end(), magic);
    // A magic that isn't in this pool is neither removed nor deleted.
    if (it == magics.end()) return;
    magics.erase(it);
    delete magic;
}

void CMagicPool::RemoveAt(int i) {
    if (i < 0 || i >= Count()) return;
    CMagic* magic = magics[static_cast<size_t>(i)];
    // Later magics move down one position, so a loop that removes several should run from the
    // back.
    magics.erase(magics.begin() + i);
    delete magic;
}

CMagic* CMagicPool::At(int i) const {
    if (i < 0 || i >= Count()) return nullptr;
    return magics[static_cast<size_t>(i)];
}

void CMagicPool::WriteRecord(std::array<uint8_t, kRecordBytes>& record) const {
    record.fill(0);
    bytes::PutI32(record.data(), capacity);
    // The slot limit keeps the writes inside the record, even if capacity is larger.
    int n = std::min({capacity, Count(), kMaxSlots});
    for (int i = 0; i < n; ++i) {
        // The name in CP932, cut on a character boundary to leave room for the NUL.
        std::string name = cp932::FromUtf8(magics[static_cast<size_t>(i)]->internalName);
        // At most 127 bytes remain, and no two-byte character is split.
        name.resize(cp932::CharBoundary(name, kNameField - 1));
        // The capacity fills the first 4 bytes, so slot 2 starts at 4 + 2 * 128 = 260 and slot 9
        // ends at 1284.
        bytes::PutText(record.data() + 4 + kNameField * static_cast<size_t>(i), kNameField, name);
    }
}

// The old magics must go first, or they would use up the room Add checks for.
void CMagicPool::ReadRecord(const std::array<uint8_t, kRecordBytes>& record) {
    while (!magics.empty()) RemoveAt(Count() - 1);
    // A damaged capacity is held to the slots a record has.
    capacity = std::clamp(bytes::GetI32(record.data()), 0, kMaxSlots);
    for (int i = 0; i < capacity; ++i) {
        std::string name = bytes::GetText(record.data() + 4 + kNameField * static_cast<size_t>(i), kNameField - 1);
        name = cp932::ToUtf8(name);
        // A name CreateMagic doesn't know gives null, which Add refuses. Later magics then close
        // the gap: a bad slot 1 puts slot 2's magic at position 1.
        Add(CreateMagic(name, owner), name);
    }
}

CMagicPool* PlayerMagic() { return MainTaskList().Get<CMagicPool>("playermagic"); }

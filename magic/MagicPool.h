// CMagicPool: the player's magics in dense slot order (position 0 first),
// with its 1284-byte record in the suspend save. Registered as "playermagic".
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "kernel/GameObject.h"

class CMagic;
class CStatus;

class CMagicPool : public CGameObject {
public:
    static constexpr size_t kRecordBytes = 1284;
    static constexpr int kMaxSlots = 10;
    static constexpr size_t kNameField = 128;

    CMagicPool(int capacity, CStatus* owner) : capacity(capacity), owner(owner) {}
    ~CMagicPool() override;
    CMagicPool(const CMagicPool&) = delete;
    CMagicPool& operator=(const CMagicPool&) = delete;

    // The magic takes the name and is appended; a full pool deletes it and says false.
    bool Add(CMagic* magic, const std::string& name);
    void Remove(CMagic* magic);
    void RemoveAt(int i);
    CMagic* At(int i) const;
    int Count() const { return static_cast<int>(magics.size()); }

    void WriteRecord(std::array<uint8_t, kRecordBytes>& record) const;
    // Restores only the names it can make; a damaged record never crashes.
    void ReadRecord(const std::array<uint8_t, kRecordBytes>& record);

    int capacity;
    CStatus* owner;
    std::vector<CMagic*> magics;
};

// The registered pool of the player, or null.
CMagicPool* PlayerMagic();

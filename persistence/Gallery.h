// CGallery: the play counters and the unlock flags of the 31 gallery
// materials (save/gallery.sav, 252 bytes). A task that checks the unlock
// conditions every frame and writes the file whenever something unlocks.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "kernel/GameObject.h"

class CGallery : public CGameObject {
public:
    static constexpr size_t kBytes = 252;
    static constexpr int kMaterials = 31;
    static constexpr size_t kFlagsAt = 200;
    enum Counter : size_t { kClears = 0, kDefeats = 4, kRuns = 8, kEnemies = 12, kSpells = 16, kHighestFloor = 20 };

    static constexpr const char* kMaterialFile = "data/gallery/GalleryName.txt";

    void Init() override;    // loads the record and the material texts
    void Update() override;  // the per-frame unlock conditions

    // Sets flag i; writes the file when it was newly set. Returns whether it was.
    bool Unlock(int i);
    bool Unlocked(int i) const;
    int32_t Get(Counter c) const;
    void Set(Counter c, int32_t v);
    // Counts up, held at the int range: a damaged record may hold any value.
    void Add(Counter c, int32_t d = 1) {
        const int64_t sum = static_cast<int64_t>(Get(c)) + d;
        Set(c, static_cast<int32_t>(std::clamp<int64_t>(sum, INT32_MIN, INT32_MAX)));
    }

    // Reads the groups of name, condition, comment and key of GalleryName.txt;
    // a missing or damaged file leaves every material without texts.
    void ReadMaterials();
    // Material i's texts; empty when the file gave it none.
    const std::string& Name(int i) const;
    const std::string& Condition(int i) const;
    const std::string& Comment(int i) const;
    const std::string& Key(int i) const;

    bool Load();
    bool Write() const;

    std::array<uint8_t, kBytes> record{};
    std::vector<std::string> materialNames, materialConditions, materialComments, materialKeys;
};

CGallery& Gallery();

// CMagicBuilder: the five per-floor magic distribution tables of the main
// tower and the learning step after an enemy falls. Registered as "magicbuilder".
#pragma once

#include <array>
#include <string>
#include <vector>

#include "kernel/GameObject.h"

// A per-floor table of names read from a CSV file: line n is floor n.
class CDistribution {
public:
    // Bytes of a file line that count; the rest of a longer line is read as the next line.
    static constexpr size_t kLineBytes = 1023;

    CDistribution(int rows, const std::string& path);
    // The names of a floor (empty outside 1..rows or for a missing file).
    const std::vector<std::string>& Floor(int floor) const;
    // A name of the floor drawn uniformly (random 0..n-1); "" for an empty floor, without a draw.
    std::string Pick(int floor) const;
    std::vector<std::vector<std::string>> rows;
};

class CMagicBuilder : public CGameObject {
public:
    // Table indices: Normal, Fire, Leaf, Water (the element codes), Rare.
    enum Table : int { kNormalTable = 0, kRareTable = 4 };
    static const char* const kFiles[5];

    // Tables in index order: Normal, Fire, Leaf, Water, Rare.
    CMagicBuilder(int rows, const std::string& folder);
    ~CMagicBuilder() override;
    CMagicBuilder(const CMagicBuilder&) = delete;
    CMagicBuilder& operator=(const CMagicBuilder&) = delete;

    // The learning step for a fallen enemy of that element at screen (x, y).
    void Learn(int element, int x, int y);

    std::array<CDistribution*, 5> tables{};
};

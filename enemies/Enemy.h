// CEnemy: the base of every enemy kind. A kind's Init builds its status,
// sheet and actions, then calls FinishSetUp; all kinds share Finalize.
#pragma once

#include <string>

#include "battle/UnitBase.h"

class CEnemy : public CUnitBase {
public:
    void Finalize() override;

protected:
    // The common end of every kind's Init: floor, default sheet, drawing, status check.
    void FinishSetUp();
    // Creates the status with the kind's numbers and texts.
    void MakeStatus(int maxHp, int power, int element, const std::string& displayName, const std::string& description,
                    int actPhase = 1);
};

// A new, unplaced enemy of the kind named, or null for an unknown name.
CEnemy* CreateEnemy(const std::string& name);

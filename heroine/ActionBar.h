// CActionBar: the bar along the top edge with the attack button and one
// button per magic slot, the magic tooltip and the range preview. Owned and
// updated by the player's action task, which then reads the buttons' states.
#pragma once

#include <vector>

#include "kernel/GameObject.h"

class CActionBarDraw;
class CButton;
class CMagicPool;
class CMagicWindow;
class CStatus;

class CActionBar : public CGameObject {
public:
    CActionBar(CStatus* player, CMagicPool* pool);
    ~CActionBar() override;
    CActionBar(const CActionBar&) = delete;
    CActionBar& operator=(const CActionBar&) = delete;

    void Update() override;
    // Deletes the buttons, takes the bar's draw and the tooltip out of the canvas.
    void Finalize() override;
    // Hides the magic tooltip and switches the range preview off.
    void HideMagicWindow();

    int barX = 180;
    int barY = -24;
    int barWidth = 600;
    int barHeight = 96;
    CStatus* player;
    CButton* attackButton = nullptr;
    std::vector<CButton*> magicButtons;
    int magicButtonCount = 0;
    CMagicWindow* magicWindow = nullptr;
    CActionBarDraw* barDraw = nullptr;
    CMagicPool* pool;

private:
    void BuildMagicButtons();
    void DeleteMagicButtons();
};

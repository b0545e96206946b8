// COption: the modal options screen: two volume sliders, five switches,
// the battle speed, and the controls page.
// Opened as "Option" from the title and as "オプション画面" from the pause bar;
// it stops the pass every frame, so nothing behind it runs while it is open.
#pragma once

#include <array>
#include <string>

#include "kernel/GameObject.h"
#include "persistence/Save.h"

class CButton;
class CControlsPage;
class CSlider;
class CWindow;

class COption : public CGameObject {
public:
    static constexpr int kToggles = 5;
    // The switches in button order, and each one's labels for 0 and 1.
    static const std::array<SettingField, kToggles> kToggleFields;
    static const std::array<std::array<const char*, 2>, kToggles> kToggleLabels;
    // The battle speed's labels for its stored values 0, 1 and 2.
    static const std::array<const char*, 3> kSpeedLabels;

    COption();
    ~COption() override;
    COption(const COption&) = delete;
    COption& operator=(const COption&) = delete;
    void Init() override;
    void Update() override;
    void Finalize() override;

    int openBgmVolume = 0;
    int openSeVolume = 0;
    int editBgmVolume = 0;
    int editSeVolume = 0;
    CWindow* optionWindow = nullptr;
    CButton* okButton = nullptr;
    CButton* defaultButton = nullptr;
    CButton* cancelButton = nullptr;
    std::array<CButton*, kToggles> toggles{};
    CButton* speedButton = nullptr;         // each click takes the next speed
    CButton* controlsButton = nullptr;      // opens the controls page
    CControlsPage* controlsPage = nullptr;  // open over the options, which wait
    CSlider* bgmSlider = nullptr;
    CSlider* seSlider = nullptr;

private:
    void ApplyVolumes() const;
    void ShowToggleLabels();
};

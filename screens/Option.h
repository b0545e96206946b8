// COption: the modal options screen: two volume sliders and five switches.
#pragma once

#include "kernel/GameObject.h"

class COption : public CGameObject {
public:
    COption();
    ~COption() override;
    void Init() override;
    void Update() override;
    void Finalize() override;
};

// CBrowseGallery: the gallery browser ("資料週"): the 31 materials, their
// details and the reading window.
#pragma once

#include "kernel/GameObject.h"

class CBrowseGallery : public CGameObject {
public:
    CBrowseGallery();
    ~CBrowseGallery() override;
    void Init() override;
    void Update() override;
    int selected = -1;
    bool readingOpen = false;
};

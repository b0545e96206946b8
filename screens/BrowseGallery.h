// CBrowseGallery: the gallery browser ("資料週"): the 31 materials, their
// details and the reading window.
#pragma once

#include <array>

#include "kernel/GameObject.h"

class CButton;
class CDrawBrowseGallery;
class CDrawText;
class CWindow;

class CBrowseGallery : public CGameObject {
public:
    static constexpr int kEntries = 31;

    CBrowseGallery();
    ~CBrowseGallery() override;
    void Init() override;
    void Update() override;
    int selected = -1;
    bool readingOpen = false;

    // Where entry button i sits (rows of 10, 5, 5, 5, 3 and 3 buttons).
    static void EntryPosition(int i, int& x, int& y);

    CDrawBrowseGallery* browseDraw = nullptr;
    CWindow* listWindow = nullptr;
    CWindow* detailWindow = nullptr;
    std::array<CButton*, kEntries> entryButtons{};
    CButton* backButton = nullptr;
    CButton* viewButton = nullptr;
    CButton* closeButton = nullptr;
    CDrawText* reading = nullptr;  // valid while readingOpen

private:
    void OpenMaterial(int i);
};

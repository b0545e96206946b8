// CTitleDraw: the title's sky, the prologue lines, the logo and the blinking
// prompt, following the phase and the prologue clock of its CTitle.
#pragma once

#include "kernel/Font.h"
#include "kernel/GameObject.h"
#include "kernel/Texture.h"

class CTitleDraw : public CDraw {
public:
    static constexpr int kPrologueEnd = 2190;
    static constexpr int kPromptY = 360;
    static constexpr int kLogoY = 48;
    static constexpr int kLineY = 270;
    static constexpr int kLineCount = 7;
    static const char* const kPrologue[kLineCount];
    static const char* const kPrompt;

    CTitleDraw(int skyScroll, const int& phase, const int& prologueTime);
    ~CTitleDraw() override;
    CTitleDraw(const CTitleDraw&) = delete;
    CTitleDraw& operator=(const CTitleDraw&) = delete;

    void Init() override;
    void Draw() override;

    // The prologue line shown at a prologue time, or -1.
    static int LineAt(int time);

    CFont* titleFont = nullptr;
    CSprite* logo = nullptr;
    CSprite* sky = nullptr;
    int skyScrollX;  // eighths of a pixel
    const int& phase;
    const int& prologueTime;
    int blinkCount = 0;
};

// The vertical drift of the sky, shared by every title screen of the process.
float& TitleSkyOffset();
void ResetTitleSky();

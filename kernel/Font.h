// CFont: a font handle of the game's typeface ("MigMix 2P", black outline),
// and the text helpers that centre text; IntToText and friends format numbers.
#pragma once

#include <string>

#include "kernel/GameObject.h"
#include "platform/Kit.h"

class CFont : public CGameObject {
public:
    explicit CFont(int size = 14, int thickness = 1);
    ~CFont() override;
    CFont(const CFont&) = delete;
    CFont& operator=(const CFont&) = delete;

    void DrawText(const std::string& text, int x, int y, KitColor color) const;
    // x = (areaWidth - text width) / 2.
    void DrawCentered(const std::string& text, int areaWidth, int y, KitColor color) const;
    void DrawCenteredIn(const std::string& text, int areaWidth, int left, int y, KitColor color) const;
    // y = top + line * (fontSize + 2).
    void DrawCenteredLine(const std::string& text, int areaWidth, int left, int top, int line, KitColor color) const;
    int Width(const std::string& text) const;

    int fontHandle;
    int fontSize;
    int fontThickness;
};

// The shared size-14 font registered as "defaultfont" (null before start-up).
CFont* DefaultFont();

std::string IntToText(int n);
std::string IntToText2(int n);
std::string FloatToText(float f);

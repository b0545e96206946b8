// CRecordBoard: one run record drawn as a 560 x 64 board: frame, screenshot
// thumbnail, floor, date, result and comment. Never in the canvas: its
// owner draws it at a height of its choice.
#pragma once

#include "kernel/Font.h"
#include "kernel/GameObject.h"
#include "kernel/Texture.h"
#include "persistence/Ranking.h"
#include "ui/Window.h"

class CRecordBoard : public CDraw {
public:
    static constexpr int kX = 200, kW = 560, kH = 64, kThumbW = 112, kDateRight = 760;

    explicit CRecordBoard(const RunRecord& record);
    ~CRecordBoard() override;
    CRecordBoard(const CRecordBoard&) = delete;
    CRecordBoard& operator=(const CRecordBoard&) = delete;

    void DrawBoard(int y);
    // The screenshot stretched over the whole screen (nothing without one).
    void DrawScreenshot() const;
    // "2026年12月15日9時5分": the record's date and time, no padding.
    static std::string DateText(const RunRecord& record);

    RunRecord record;
    C2DTexture* thumbnail;
    CFont font{14, 1};
    CWindow frame;
};

/*
 * Draws a run record as a board at whatever height the caller passes, or its screenshot over the
 * full screen. The constructor copies the record and decodes the PNG once, and both drawing
 * methods then reuse that texture. A negative texture handle means there is no picture, and the
 * rest of the board is drawn without it.
 */
#include "screens/RecordBoard.h"

#include <cstdio>

#include "platform/Kit.h"

CRecordBoard::CRecordBoard(const RunRecord& record)
    : record(record), thumbnail(C2DTexture::FromHandle(
                          record.screenshotPng.empty() ? -1 : kit().Images().LoadBytes(record.screenshotPng))),
      frame("data/image/window/RankWindow.png", kX, 0, kW, kH) {
    frame.visible = true;
    // An empty screenshot is a normal case and stays silent; bytes that fail to decode are
    // reported.
    if (!record.screenshotPng.empty() && thumbnail->handle < 0)
        std::fprintf(stderr, "hiryo: the screenshot of the run record of %s does not decode; it is not shown\n",
                     DateText(record).c_str());
}

CRecordBoard::~CRecordBoard() { delete thumbnail; }

std::string CRecordBoard::DateText(const RunRecord& r) {
    // The date is a run of 4-byte integers from kDateAt: year, month, day, hour, minute. With i =
    // 3 the hour is read at kDateAt + 12.
    auto at = [&](int i) { return std::to_string(r.Int(RunRecord::kDateAt + 4 * static_cast<size_t>(i))); };
    return at(0) + "年" + at(1) + "月" + at(2) + "日" + at(3) + "時" + at(4) + "分";
}

void CRecordBoard::DrawBoard(int y) {
    const KitColor white = Rgb(255, 255, 255);
    const int fs = font.fontSize;
    // The single frame is moved on each call, so one board can be drawn at several heights.
    frame.y = y;
    frame.Draw();
    if (thumbnail->handle >= 0) kit().Images().DrawStretched(thumbnail->handle, kX, y, kX + kThumbW, y + kH);
    const int textX = kX + kThumbW;
    font.DrawText(std::to_string(record.Int(RunRecord::kFloorAt)) + "F", textX, y, white);
    std::string date = DateText(record);
    // Right-aligned: the text's width is subtracted so that it ends at kDateRight.
    font.DrawText(date, kDateRight - font.Width(date), y, white);
    // With a font size of 14 the result is 18 pixels below the top and the comment 36, both inside
    // the 64-pixel board.
    font.DrawText(record.Result(), textX, y + fs + 4, white);
    std::string comment = record.Comment();
    if (!comment.empty()) font.DrawText("「" + comment + "」", textX, y + 2 * fs + 8, white);
}

void CRecordBoard::DrawScreenshot() const {
    if (thumbnail->handle >= 0) kit().Images().DrawStretched(thumbnail->handle, 0, 0, 960, 540);
}

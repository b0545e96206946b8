/*
 * Draws the new record's board and, until commentDone is set, a two-line comment window over it.
 * The typed text is read from the kit's input state on each draw and not kept here.
 */
#include "screens/DrawRecordResist.h"

#include "platform/Kit.h"
#include "screens/RecordResist.h"

CDrawRecordResist::CDrawRecordResist(CRecordResist* owner, const RunRecord& record)
    : owner(owner), commentWindow("data/image/window/window1.png", 200, 188, 560, 2 * 14 + 8), board(record) {
    commentWindow.visible = true;
}

std::string CDrawRecordResist::Prompt() {
    // The limit is held in bytes, and a full-width character takes two.
    return "全角" + std::to_string(CRecordResist::kCommentBytes / 2) +
           "文字以内でコメントできます。（Enterキーでも終了）";
}

void CDrawRecordResist::Draw() {
    board.DrawBoard(kBoardY);
    if (commentDone) return;
    const KitColor white = Rgb(255, 255, 255), composing = Rgb(232, 232, 0);
    const int fs = font.fontSize;
    commentWindow.Draw();
    int x = commentWindow.x, y = commentWindow.y + fs + 4;
    font.DrawText(Prompt(), commentWindow.x, commentWindow.y, white);
    TextInputState input = kit().Input().TextInput();
    if (!input.text.empty()) {
        font.DrawText(input.text, x, y, white);
        // x moves past each part drawn, so that the composition follows the text and the caret
        // follows both.
        x += font.Width(input.text);
    }
    // The input method's text not yet committed, underlined.
    if (!input.composition.empty()) {
        int w = font.Width(input.composition);
        font.DrawText(input.composition, x, y, composing);
        kit().Screen().DrawLine(x, y + fs + 3, x + w, y + fs + 3, composing);
        x += w;
    }
    // The caret shows for 500 clock units and hides for the next 500.
    if (kit().Clock().Now() / 500 % 2 == 0) kit().Screen().DrawBox(x + 1, y + 1, x + 3, y + fs + 4, white, true);
}

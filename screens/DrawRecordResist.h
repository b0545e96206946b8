// CDrawRecordResist ("登録用"): the registration screen: the new record's
// board and, until the comment is done, the comment window with the typed
// text, the input method's composition and a caret.
#pragma once

#include <string>

#include "kernel/Font.h"
#include "kernel/GameObject.h"
#include "screens/RecordBoard.h"
#include "ui/Window.h"

class CRecordResist;
class CDrawRecordResist : public CDraw {
public:
    static constexpr int kBoardY = 100;

    CDrawRecordResist(CRecordResist* owner, const RunRecord& record);
    void Draw() override;
    // "全角20文字以内でコメントできます。（Enterキーでも終了）"
    static std::string Prompt();

    CRecordResist* owner;
    CWindow commentWindow;
    CFont font{14, 1};
    bool commentDone = false;
    CRecordBoard board;
};

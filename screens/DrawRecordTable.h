// CDrawRecordTable ("ranking"): the ranking screen: the frame and title with
// a page of record boards and their ranks, or one record's screenshot over
// the whole screen with its board.
#pragma once

#include <memory>
#include <vector>

#include "kernel/Font.h"
#include "kernel/GameObject.h"
#include "screens/RecordBoard.h"
#include "ui/Window.h"

class CRecordTable;
class CDrawRecordTable : public CDraw {
public:
    explicit CDrawRecordTable(const CRecordTable& table);
    void Init() override;  // one board per record of the ranking
    void Draw() override;

    const CRecordTable& table;
    std::vector<std::unique_ptr<CRecordBoard>> boards;
    CWindow window;
    CFont font{14, 1};
};

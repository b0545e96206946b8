/*
 * Draws either a page of ranking boards or one record in full, as the table's mode, page and
 * selected say at that moment. Init must run first, since Draw uses only the boards made there.
 */
#include "screens/DrawRecordTable.h"

#include "screens/RecordTable.h"

CDrawRecordTable::CDrawRecordTable(const CRecordTable& table)
    : table(table), window("data/image/window/window1.png", 152, 32, 656, 480) {
    window.visible = true;
}

void CDrawRecordTable::Init() {
    // Cleared so that another Init does not list the records twice.
    boards.clear();
    for (const RunRecord& r : Ranking()) boards.push_back(std::make_unique<CRecordBoard>(r));
}

void CDrawRecordTable::Draw() {
    const KitColor white = Rgb(255, 255, 255);
    window.Draw();
    font.DrawCentered("登頂の記録", 960, 32, white);
    const int count = static_cast<int>(boards.size());
    if (table.mode == 0) {
        for (int k = 0; k < CRecordTable::kPerPage; ++k) {
            int i = CRecordTable::kPerPage * table.page + k;
            // The last page may have fewer records than places.
            if (i < 0 || i >= count) continue;
            boards[static_cast<size_t>(i)]->DrawBoard(80 + 88 * k);
            font.DrawText(std::to_string(i + 1), 152, 96 + 88 * k, white);
        }
    } else if (table.selected >= 0 && table.selected < count) {
        CRecordBoard& board = *boards[static_cast<size_t>(table.selected)];
        // The screenshot goes first, or it would cover the board.
        board.DrawScreenshot();
        board.DrawBoard(90);
    }
}

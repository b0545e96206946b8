// A beginner tower's sign file alone (data/BeginnerTower/1-10/
// BeginnerTower-1.txt): the select screen's board reads it when the tower is
// chosen and draws it; the sign's lines are cut to the board's 36 bytes.
#include "fuzz/FastFuzz.h"
#include "platform/Cp932.h"
#include "screens/DrawBeginnerTower.h"

HIRYO_FUZZ_TARGET(BeginnerSignRead) {
    fastfuzz::Begin();
    fastfuzz::PutData("data/BeginnerTower/1-10/BeginnerTower-1.txt", data, size);
    {
        int selected = 0;
        CDrawBeginnerTower board(&selected);
        fastfuzz::Unframed(*board.window);
        board.LoadSign(0);
        for (const std::string& line : board.signLines)
            if (cp932::FromUtf8(line).size() > CDrawBeginnerTower::kSignLineBytes)
                fastfuzz::Broken("BeginnerSignRead",
                                 "a sign line of " + std::to_string(cp932::FromUtf8(line).size()) + " bytes");
        board.Draw();
        board.LoadSign(1);  // another tower's, then this one's again
        board.LoadSign(0);
    }
    fastfuzz::End();
    return 0;
}

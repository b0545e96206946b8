#include "screens/HandOver.h"

namespace {
// In the order of ScreenId.
constexpr TaskSlot kSlots[] = {
    {"タイトルがめーん", 10},    // TitleAtStart
    {"タイトル画面", 5},         // TitleMenu
    {"タイトル画面", 5},         // TitleAfterEnding
    {"towerOn", 4},              // MainTower
    {"towerOn", 4},              // BeginnerTower
    {"初心選択", 4},             // BeginnerSelect
    {"SelectBeginnerTower", 4},  // BeginnerSelectFromBar
    {"Option", 3},               // Options
    {"オプション画面", 5},       // OptionsFromBar
    {"record", 3},               // Records
    {"資料週", 4},               // GalleryBrowser
    {"エンディング", 10},        // Ending
    {"システムバー", 5},         // PauseBarMain
    {"システムバー", 5},         // PauseBarBeginner
    {"読み込み", 0},             // Resume
    {"クリア判定", 3000},        // ClearCheck
    {"gameover", 10},            // GameOver
    {"塔ぶっ壊し", 10},          // TearDown
    {"塔ぶっ壊し", 1},           // TearDownAfterClear
};
static_assert(sizeof kSlots / sizeof kSlots[0] == static_cast<size_t>(ScreenId::TearDownAfterClear) + 1);
}  // namespace

const TaskSlot& SlotOf(ScreenId screen) { return kSlots[static_cast<size_t>(screen)]; }

std::function<void(const Successor& next)>& ScreenOpener() {
    static auto* opener = new std::function<void(const Successor& next)>();
    return *opener;
}

void HandOver(const Successor& next) {
    if (ScreenOpener()) ScreenOpener()(next);
}

// The hand-over between screens. A screen that ends names its successor;
// the game adds it to the main task list under the name and priority of the
// table below. No screen includes another screen's header to do so.
#pragma once

#include <functional>

class CStatus;
class CUnitBase;

enum class ScreenId {
    TitleAtStart,           // the prologue, as start-up adds it
    TitleMenu,              // the title's menu
    TitleAfterEnding,       // the logo over the ending's sky (number: the sky's scroll)
    MainTower,              // a climb of the main tower (mode 1: resume the suspended one)
    BeginnerTower,          // beginner tower number
    BeginnerSelect,         // the beginner select screen
    BeginnerSelectFromBar,  // the same, from the pause bar
    Options,                // the options, from the title
    OptionsFromBar,         // the options, from the pause bar
    Records,                // the record table
    GalleryBrowser,         // the gallery
    Ending,                 // the ending (mode 1: skippable)
    PauseBarMain,           // the pause bar of the main tower
    PauseBarBeginner,       // the pause bar of a beginner tower
    Resume,                 // the load of a suspended climb
    ClearCheck,             // the clear check of a climb (player)
    GameOver,               // the fall of the heroine (player, killer, number: the floor)
    TearDown,               // the tower's tear-down
    TearDownAfterClear,     // the same, right after a clear
};

struct Successor {
    ScreenId screen;
    int number = 0;
    int mode = 0;
    CUnitBase* player = nullptr;
    CStatus* killer = nullptr;
};

// Task name and priority of each screen.
struct TaskSlot {
    const char* name;
    int priority;
};
const TaskSlot& SlotOf(ScreenId screen);

// Adds the successor through the game's opener; nothing without one.
void HandOver(const Successor& next);
std::function<void(const Successor& next)>& ScreenOpener();

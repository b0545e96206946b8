/*
 * Watch compares the mouse with its state at the previous call to find new presses, stores the
 * latest one while the battle is busy, and feeds it back through Mouse().Inject once the battle is
 * free. Draw only shows what Watch has recorded in kept, keptPress and enemyFrames. Outside a
 * battle Watch takes the keeper off the canvas and forgets all of that.
 */
#include "screens/ClickKeeper.h"

#include <cmath>
#include <string>

#include "battle/TurnChecker.h"
#include "kernel/Canvas.h"
#include "kernel/Mouse.h"
#include "kernel/TaskList.h"
#include "platform/Kit.h"
#include "screens/HandOver.h"
#include "screens/Systembar.h"
#include "ui/Window.h"

namespace {

constexpr const char* kDrawName = "行動中の表示";
constexpr int kDrawPriority = 9000;  // over the field and the bars, under the windows

bool BattleOn() { return MainTaskList().FindTask("ターン調べ") == &TurnChecker() && TurnChecker().battleOver == 0; }

}  // namespace

CClickKeeper::CClickKeeper() = default;

CClickKeeper::~CClickKeeper() = default;

void CClickKeeper::Init() { sign = std::make_unique<CWindow>("data/image/window/Window1.png", 800, 14, 144, 32); }

void CClickKeeper::Finalize() { sign.reset(); }

void CClickKeeper::Reset() {
    kept = false;
    enemyFrames = 0;
    last = {};
}

bool CClickKeeper::Keepable(const MouseState& press) {
    CTaskList& tasks = MainTaskList();
    if (press.x >= 580 && press.x <= 964 && press.y >= 516 && press.y <= 536) return false;
    if (tasks.FindTask(SlotOf(ScreenId::OptionsFromBar).name)) return false;
    // The cast gives null when no bar is found, and the press then counts as the battle's.
    auto* bar = dynamic_cast<CSystembar*>(tasks.FindTask(SlotOf(ScreenId::PauseBarMain).name));
    return !bar || bar->dialog == CSystembar::kClosed;
}

void CClickKeeper::Watch(bool busy, bool shown) {
    CCanvas& canvas = Canvas();
    MouseState hand = Mouse().Peek();
    MouseState before = last;
    // Updated before any return, so that a button already down when a battle starts is not taken
    // for a new press.
    last = hand;
    if (!BattleOn()) {
        if (CDraw* d = canvas.FindDraw(kDrawName)) canvas.RemoveDraw(d);
        kept = false;
        enemyFrames = 0;
        return;
    }
    if (!canvas.FindDraw(kDrawName)) canvas.AddDraw(this, kDrawPriority, kDrawName, false);

    // Hidden frames hold the count as it is; the end of the busy time or phase 0 sets it back to
    // 0.
    enemyFrames = busy && TurnChecker().turnPhase != 0 ? enemyFrames + (shown ? 1 : 0) : 0;
    const bool pressed = (hand.left && !before.left) || (hand.right && !before.right);
    if (busy) {
        if (pressed && Keepable(hand)) {
            // A later press replaces an earlier one. If both buttons go down between two watches,
            // the left one wins.
            keptPress = {hand.x, hand.y, hand.left && !before.left, !(hand.left && !before.left)};
            kept = true;
        }
        return;
    }
    // While other injected input is still running the press stays kept, and the next watch tries
    // again.
    if (!kept || Mouse().Injecting()) return;
    kept = false;
    if ((keptPress.left && hand.left) || (keptPress.right && hand.right)) {
        // Still held: one frame up lets the hold begin afresh where it is now.
        Mouse().Inject({hand.x, hand.y, false, false});
    } else {
        // Up, down, up: the first state brings the pointer to the place with no button down, so
        // the second reads as a fresh press there.
        Mouse().Inject({keptPress.x, keptPress.y, false, false});
        Mouse().Inject(keptPress);
        Mouse().Inject({keptPress.x, keptPress.y, false, false});
    }
}

void CClickKeeper::Draw() {
    Screen& screen = kit().Screen();
    if (kept) {
        // Two rings, one pixel apart, where the kept click will land.
        constexpr int kSegments = 24;
        constexpr double kTurn = 6.283185307179586;
        screen.SetBlend(BlendMode::Alpha, 230);
        for (double r : {9.0, 10.0})
            for (int i = 0; i < kSegments; ++i) {
                // Each ring is 24 straight pieces of 15 degrees.
                double a = kTurn * i / kSegments, b = kTurn * (i + 1) / kSegments;
                screen.DrawLine(keptPress.x + static_cast<int>(std::lround(r * std::cos(a))),
                                keptPress.y + static_cast<int>(std::lround(r * std::sin(a))),
                                keptPress.x + static_cast<int>(std::lround(r * std::cos(b))),
                                keptPress.y + static_cast<int>(std::lround(r * std::sin(b))), Rgb(255, 214, 120));
            }
        screen.SetBlend(BlendMode::None, 255);
    }
    if (enemyFrames >= kSignDelay && sign) {
        static const char* const kDots[] = {"", "・", "・・", "・・・"};
        // One more dot every 12 shown frames, starting over after 48: at 30 frames 30 / 12 = 2
        // gives two dots.
        sign->SetText(std::string("敵の行動中") + kDots[(enemyFrames / 12) % 4]);
        sign->visible = true;
        sign->Draw();
    }
}

CClickKeeper& ClickKeeper() {
    static auto* keeper = new CClickKeeper();
    return *keeper;
}

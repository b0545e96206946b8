/*
 * Turns key and pad events into a count of held frames for each action. Sample runs once per
 * frame: it follows Shift, looks up the binding of each press, and then updates the counts that
 * Frames, Pressed and Repeated read. What is held and whether Shift is down carry over between
 * frames, so releases must reach Sample as well as presses. It also keeps track of the device used
 * last.
 */
#include "kernel/Controls.h"

namespace {
// A held arrow repeats after this many frames, then every few.
constexpr int kRepeatAfter = 24, kRepeatEvery = 6;

std::vector<Binding> MakeBindings() {
    const Device K = Device::Keyboard, P = Device::Pad;
    std::vector<Binding> b = {
        {K, kKeyUp, false, Action::Up},
        {K, kKeyW, false, Action::Up},
        {K, kKeyDown, false, Action::Down},
        {K, kKeyS, false, Action::Down},
        {K, kKeyLeft, false, Action::Left},
        {K, kKeyA, false, Action::Left},
        {K, kKeyRight, false, Action::Right},
        {K, kKeyD, false, Action::Right},
        {K, kKeyEnter, false, Action::Confirm},
        {K, kKeyPadEnter, false, Action::Confirm},
        {K, kKeySpace, false, Action::Confirm},
        {K, kKeyEscape, false, Action::Pause},
        {K, kKeyBackspace, false, Action::Back},
        {K, kKeyX, false, Action::Alt},
        {K, kKeyDelete, false, Action::Alt},
        {K, kKeyTab, false, Action::Next},
        {K, kKeyE, false, Action::Next},
        {K, kKeyTab, true, Action::Previous},
        {K, kKeyQ, false, Action::Previous},
        {K, kKeyPageUp, false, Action::PageUp},
        {K, kKeyPageDown, false, Action::PageDown},
        {P, kPadUp, false, Action::Up},
        {P, kPadDown, false, Action::Down},
        {P, kPadLeft, false, Action::Left},
        {P, kPadRight, false, Action::Right},
        {P, kPadA, false, Action::Confirm},
        {P, kPadB, false, Action::Back},
        {P, kPadX, false, Action::Alt},
        {P, kPadStart, false, Action::Pause},
        {P, kPadRightShoulder, false, Action::Next},
        {P, kPadLeftShoulder, false, Action::Previous},
        {P, kPadY, false, Action::PageUp},
        {P, kPadBack, false, Action::PageDown},
    };
    // Relies on consecutive key codes and enumerators: i = 9 gives 0x1E + 9 = 0x27, the 0 key, for
    // Slot10, and with Shift for Forget10.
    for (int i = 0; i < 10; ++i) {
        b.push_back({K, kKey1 + i, false, static_cast<Action>(static_cast<int>(Action::Slot1) + i)});
        b.push_back({K, kKey1 + i, true, static_cast<Action>(static_cast<int>(Action::Forget1) + i)});
    }
    return b;
}

bool IsShift(const PressEvent& e) {
    return e.device == Device::Keyboard && (e.code == kKeyLeftShift || e.code == kKeyRightShift);
}
}  // namespace

const std::vector<Binding>& Bindings() {
    static const std::vector<Binding> bindings = MakeBindings();
    return bindings;
}

// The first sample has no earlier pointer to compare with, so it cannot claim the device. The
// pointer is judged before the presses, so a key pressed in the same frame wins as lastDevice.
void CControls::Sample(const std::vector<PressEvent>& presses, const MouseState& pointer) {
    // The pointer in charge again once it moves or presses.
    if (pointerSeen && (pointer.x != lastPointer.x || pointer.y != lastPointer.y ||
                        (pointer.left && !lastPointer.left) || (pointer.right && !lastPointer.right)))
        lastDevice = pointer.touch ? Device::Touch : Device::Mouse;
    lastPointer = pointer;
    pointerSeen = true;

    // Kept apart from held, because a key pressed and released within one frame has already left
    // held by the end of the loop but must still count as 1.
    bool pressedNow[kActionCount] = {};
    for (const PressEvent& e : presses) {
        if (e.down) lastDevice = e.device;
        // Shift is followed in event order, so Shift then Tab within one frame already gives
        // Previous.
        if (IsShift(e)) {
            shift = e.down;
            continue;
        }
        const auto key = std::make_pair(e.device, e.code);
        if (!e.down) {
            held.erase(key);  // lets go of what it gave when pressed, whatever Shift is now
            continue;
        }
        // Pad buttons ignore Shift, so holding it on the keyboard does not change what they give.
        const bool wantShift = e.device == Device::Keyboard && shift;
        const Binding* found = nullptr;
        for (const Binding& b : Bindings())
            if (b.device == e.device && b.code == e.code && b.shift == wantShift) found = &b;
        // Shift with a key that has no shifted meaning gives the plain one.
        if (!found && wantShift)
            for (const Binding& b : Bindings())
                if (b.device == e.device && b.code == e.code && !b.shift) found = &b;
        // An unbound key is neither held nor counted, though it has already changed lastDevice.
        if (!found) continue;
        held[key] = found->action;
        pressedNow[static_cast<int>(found->action)] = true;
    }
    bool down[kActionCount] = {};
    // Several keys may give one action: with W and the up arrow both held, letting go of one keeps
    // Up down.
    for (const auto& [key, action] : held) down[static_cast<int>(action)] = true;
    // A new press starts the count over (also one let go within the frame).
    for (int a = 0; a < kActionCount; ++a) frames[a] = pressedNow[a] ? 1 : down[a] ? frames[a] + 1 : 0;
}

// Forgets held keys as well, so a key that is still down gives nothing until its next press event;
// lastDevice returns to the mouse.
void CControls::Reset() { *this = CControls(); }

bool CControls::Repeated(Action a) const {
    const int n = Frames(a);
    // True at frames 1, 24, 30, 36 and so on while the action is held.
    return n == 1 || (n >= kRepeatAfter && (n - kRepeatAfter) % kRepeatEvery == 0);
}

CControls& Controls() {
    static auto* controls = new CControls();
    return *controls;
}

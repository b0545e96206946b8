// CControls: the keys and pad buttons as the game's actions, sampled once a
// frame with the mouse, before any screen runs; and the device the player
// used last (the focus cursor and the key names show only for keys and pads).
#pragma once

#include <map>
#include <utility>
#include <vector>

#include "platform/Input.h"

enum class Action {
    Up,
    Down,
    Left,
    Right,
    Confirm,   // press the focused button; in the tower, attack
    Back,      // the screen's way back
    Pause,     // the pause bar
    Alt,       // the right button on the focus (forget a magic)
    Next,      // the next thing to look at
    Previous,  // the one before
    PageUp,
    PageDown,
    Slot1,  // cast from slot 1 .. 10
    Slot10 = Slot1 + 9,
    Forget1,  // forget slot 1 .. 10
    Forget10 = Forget1 + 9,
    Count
};

constexpr int kActionCount = static_cast<int>(Action::Count);

// One key or pad button and the action it gives; a key may ask for Shift.
struct Binding {
    Device device;
    int code;
    bool shift;
    Action action;
};

// Every binding, keys then pad buttons.
const std::vector<Binding>& Bindings();

// USB HID usages of the keys the game names.
enum HidKey {
    kKeyA = 0x04,
    kKeyD = 0x07,
    kKeyE = 0x08,
    kKeyQ = 0x14,
    kKeyS = 0x16,
    kKeyW = 0x1A,
    kKeyX = 0x1B,
    kKey1 = 0x1E,  // 1 .. 9, then 0 at 0x27
    kKey0 = 0x27,
    kKeyEnter = 0x28,
    kKeyEscape = 0x29,
    kKeyBackspace = 0x2A,
    kKeyTab = 0x2B,
    kKeySpace = 0x2C,
    kKeyPageUp = 0x4B,
    kKeyDelete = 0x4C,
    kKeyPageDown = 0x4E,
    kKeyRight = 0x4F,
    kKeyLeft = 0x50,
    kKeyDown = 0x51,
    kKeyUp = 0x52,
    kKeyPadEnter = 0x58,
    kKeyLeftShift = 0xE1,
    kKeyRightShift = 0xE5,
};

class CControls {
public:
    // Takes the presses since the last frame; the pointer as sampled this
    // frame tells whether the mouse (or a finger) moved or pressed.
    void Sample(const std::vector<PressEvent>& presses, const MouseState& pointer);
    void Reset();

    // Frames the action has been held: 1 in the frame it was pressed (also
    // when released in that frame), 0 when up.
    int Frames(Action a) const { return frames[static_cast<int>(a)]; }
    bool Pressed(Action a) const { return Frames(a) == 1; }
    // Pressed, or held long enough to repeat (menus' arrows).
    bool Repeated(Action a) const;

    Device lastDevice = Device::Mouse;
    // Keys or a pad were used last: the game is played without the pointer.
    bool Steering() const { return lastDevice == Device::Keyboard || lastDevice == Device::Pad; }

private:
    int frames[kActionCount] = {};
    std::map<std::pair<Device, int>, Action> held;  // what each held key or button gives
    bool shift = false;
    MouseState lastPointer;
    bool pointerSeen = false;
};

CControls& Controls();

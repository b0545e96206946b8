// Input: the window's events, the pointer (mouse or finger), keys and pads,
// and typed text.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/KitPart.h"

struct MouseState {
    int x = 0, y = 0;
    bool left = false, right = false;
    bool touch = false;  // the pointer is a finger: a tap is a left click, a long press a right one
};

// What a key or pad press came from.
enum class Device { Mouse, Keyboard, Pad, Touch };

// The buttons of a game pad, in the standard layout (A below, B right, X
// left, Y above); the left stick also reports as the pad's four directions.
enum PadButton {
    kPadA,
    kPadB,
    kPadX,
    kPadY,
    kPadBack,
    kPadGuide,
    kPadStart,
    kPadLeftStick,
    kPadRightStick,
    kPadLeftShoulder,
    kPadRightShoulder,
    kPadUp,
    kPadDown,
    kPadLeft,
    kPadRight,
    kPadButtonCount
};

// A key or pad button going down or up. A key's code is its USB HID usage
// (its place on the keyboard, whatever the layout); a pad's a PadButton.
// Held keys do not repeat here.
struct PressEvent {
    Device device = Device::Keyboard;
    int code = 0;
    bool down = true;
};

// Text typed since StartTextInput: committed text, the IME composition in
// progress, and whether Enter ended the input.
struct TextInputState {
    std::string text;
    std::string composition;
    bool done = false;
};

class Input : public KitPart {
public:
    // Pumps window events; false once the window is being closed. While the
    // window is inactive it waits for it to come back, or where nothing may
    // wait (a page) returns at once with Paused() true: no frame runs then.
    virtual bool ProcessMessages() = 0;
    virtual bool Paused() const { return false; }
    // The signal (SIGINT, SIGTERM) that ended the program as a closed window
    // does; 0 when none did.
    virtual int QuitSignal() const { return 0; }
    // Sampled once per frame, in logical pixels; a press released within
    // the same frame still counts as held for that frame.
    virtual MouseState Mouse() = 0;
    // The key and pad presses and releases since the last call, in order.
    virtual std::vector<PressEvent> TakePresses() = 0;
    // Typing stops at maxBytes CP932 bytes of committed text (0: no limit);
    // characters CP932 cannot hold are not taken.
    virtual void StartTextInput(size_t maxBytes = 0) = 0;
    virtual TextInputState TextInput() = 0;
    virtual void StopTextInput() = 0;
    // The system's pointer over the window: hidden while keys or a pad play.
    virtual void ShowPointer(bool shown) = 0;
};

// Input: the window's events, the mouse and typed text.
#pragma once

#include <cstddef>
#include <string>

#include "platform/KitPart.h"

struct MouseState {
    int x = 0, y = 0;
    bool left = false, right = false;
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
    // Pumps window events; false once the window is being closed.
    virtual bool ProcessMessages() = 0;
    // The signal (SIGINT, SIGTERM) that ended the program as a closed window
    // does; 0 when none did.
    virtual int QuitSignal() const { return 0; }
    // Sampled once per frame, in logical pixels; a press released within
    // the same frame still counts as held for that frame.
    virtual MouseState Mouse() = 0;
    // Typing stops at maxBytes CP932 bytes of committed text (0: no limit);
    // characters CP932 cannot hold are not taken.
    virtual void StartTextInput(size_t maxBytes = 0) = 0;
    virtual TextInputState TextInput() = 0;
    virtual void StopTextInput() = 0;
};

// SdlInput: the real kit's window events, mouse (in back-buffer pixels
// whatever the window's size) and text input with the input method's
// composition. F11 and Alt+Enter switch full screen.
#pragma once

#include <memory>

#include "platform/Input.h"

struct SdlWindow;
union SDL_Event;

class SdlInput : public Input {
public:
    explicit SdlInput(std::shared_ptr<SdlWindow> window) : w(std::move(window)) {}

    // Takes SIGINT and SIGTERM over from SDL: either ends the loop as the
    // window's close does, and is remembered for the exit status.
    bool Open(const KitConfig& config) override;
    void Close() override;
    bool ProcessMessages() override;
    int QuitSignal() const override;
    MouseState Mouse() override;
    void StartTextInput(size_t maxBytes = 0) override;
    TextInputState TextInput() override;
    void StopTextInput() override;

private:
    // Handles one event; false when the window is closing.
    bool Handle(const SDL_Event& e);
    // Committed text, one character at a time, while it fits the limit.
    void TakeText(const char* typed);
    void MouseToLogical(int wx, int wy);

    std::shared_ptr<SdlWindow> w;
    MouseState mouse;
    bool latchedLeft = false, latchedRight = false;
    bool textActive = false;
    TextInputState text;
    size_t textLimit = 0;  // CP932 bytes of committed text; 0 is no limit
};

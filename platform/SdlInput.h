// SdlInput: the real kit's window events, mouse (in back-buffer pixels
// whatever the window's size), keys, game pads (SDL's game controllers,
// coming and going while the game runs), touch (a tap is a left click, a
// long press a right one, a drag a held left button) and text input with
// the input method's composition. F11 and Alt+Enter switch full screen.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/Input.h"

struct SdlWindow;
union SDL_Event;

class SdlInput : public Input {
public:
    explicit SdlInput(std::shared_ptr<SdlWindow> window);
    ~SdlInput() override;

    // Takes SIGINT and SIGTERM over from SDL: either ends the loop as the
    // window's close does, and is remembered for the exit status.
    bool Open(const KitConfig& config) override;
    void Close() override;
    bool ProcessMessages() override;
    bool Paused() const override;
    int QuitSignal() const override;
    MouseState Mouse() override;
    std::vector<PressEvent> TakePresses() override;
    void StartTextInput(size_t maxBytes = 0) override;
    TextInputState TextInput() override;
    void StopTextInput() override;
    void ShowPointer(bool shown) override;

private:
    // Handles one event; false when the window is closing.
    bool Handle(const SDL_Event& e);
    // Committed text, one character at a time, while it fits the limit.
    void TakeText(const char* typed);
    void MouseToLogical(int wx, int wy);
    // A finger's place (0..1 of the window) as the pointer's.
    void FingerToLogical(float fx, float fy);
    void Finger(const SDL_Event& e);
    // A finger held still long enough is a right press, once.
    void CheckLongPress();
    void Pad(const SDL_Event& e);

    struct Pads;  // the open game controllers
    std::unique_ptr<Pads> pads;
    std::vector<PressEvent> presses;
    struct Touch {
        bool down = false;
        int64_t finger = 0;
        uint32_t at = 0;  // when it touched, in SDL's milliseconds
        int x0 = 0, y0 = 0;
        bool dragging = false, longPressed = false;
    } touch;

    std::shared_ptr<SdlWindow> w;
    MouseState mouse;
    bool latchedLeft = false, latchedRight = false;
    bool paused = false;  // the window is inactive
    bool textActive = false;
    bool pointerShown = true;
    TextInputState text;
    size_t textLimit = 0;  // CP932 bytes of committed text; 0 is no limit
};

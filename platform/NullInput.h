// NullInput: the mouse, presses and typed text the NullKit's seams inject; messages
// go on until a test asks the window to close.
#pragma once

#include "platform/Input.h"

class NullKit;

class NullInput : public Input {
public:
    explicit NullInput(NullKit& world) : k(world) {}

    bool ProcessMessages() override;
    MouseState Mouse() override;
    std::vector<PressEvent> TakePresses() override;
    void StartTextInput(size_t maxBytes = 0) override;
    TextInputState TextInput() override;
    void StopTextInput() override;
    void ShowPointer(bool shown) override;

protected:
    NullKit& k;
};

/*
 * Serves input from the kit's fields, which stay as set until changed there.
 */
#include "platform/NullInput.h"

#include "platform/NullKit.h"

bool NullInput::ProcessMessages() { return !k.closeRequested; }

MouseState NullInput::Mouse() { return k.mouse; }

std::vector<PressEvent> NullInput::TakePresses() {
    // Swapping empties the kit's list, so a press is handed out once.
    std::vector<PressEvent> taken;
    taken.swap(k.presses);
    return taken;
}

void NullInput::StartTextInput(size_t maxBytes) {
    // A new input starts with no text; stopping leaves the text readable.
    k.textInput = {};
    k.textInputLimit = maxBytes;
    k.textInputActive = true;
}

TextInputState NullInput::TextInput() { return k.textInput; }

void NullInput::StopTextInput() { k.textInputActive = false; }

void NullInput::ShowPointer(bool shown) { k.pointerShown = shown; }

#include "platform/NullInput.h"

#include "platform/NullKit.h"

bool NullInput::ProcessMessages() { return !k.closeRequested; }

MouseState NullInput::Mouse() { return k.mouse; }

void NullInput::StartTextInput(size_t maxBytes) {
    k.textInput = {};
    k.textInputLimit = maxBytes;
    k.textInputActive = true;
}

TextInputState NullInput::TextInput() { return k.textInput; }

void NullInput::StopTextInput() { k.textInputActive = false; }

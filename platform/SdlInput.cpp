#include "platform/SdlInput.h"

#include <SDL.h>

#include <signal.h>

#include <algorithm>
#include <cmath>
#include <csignal>

#include "platform/Cp932.h"
#include "platform/SdlWindow.h"

void SdlInput::TakeText(const char* typed) {
    std::string s(typed);
    size_t used = cp932::ByteLength(text.text);
    for (size_t i = 0; i < s.size();) {
        size_t j = i + 1;
        while (j < s.size() && (static_cast<unsigned char>(s[j]) & 0xC0) == 0x80) ++j;
        std::string ch = s.substr(i, j - i);
        i = j;
        size_t n = cp932::ByteLength(ch);
        if (n == 0) continue;  // not a CP932 character: it could not be kept
        if (textLimit > 0 && used + n > textLimit) break;
        text.text += ch;
        used += n;
    }
}

void SdlInput::MouseToLogical(int wx, int wy) {
    const KitConfig& config = w->config;
    int winW = 1, winH = 1, outW = 1, outH = 1;
    SDL_GetWindowSize(w->window.get(), &winW, &winH);
    SDL_GetRendererOutputSize(w->renderer.get(), &outW, &outH);
    FrameLayout v = w->Layout();
    double px = wx * static_cast<double>(outW) / std::max(winW, 1);
    double py = wy * static_cast<double>(outH) / std::max(winH, 1);
    mouse.x = static_cast<int>(std::floor((px - v.x) * config.width / std::max(v.w, 1)));
    mouse.y = static_cast<int>(std::floor((py - v.y) * config.height / std::max(v.h, 1)));
}

bool SdlInput::Handle(const SDL_Event& e) {
    switch (e.type) {
    case SDL_QUIT: return false;
    case SDL_MOUSEMOTION: MouseToLogical(e.motion.x, e.motion.y); break;
    case SDL_MOUSEBUTTONDOWN:
        MouseToLogical(e.button.x, e.button.y);
        if (e.button.button == SDL_BUTTON_LEFT) mouse.left = latchedLeft = true;
        if (e.button.button == SDL_BUTTON_RIGHT) mouse.right = latchedRight = true;
        break;
    case SDL_MOUSEBUTTONUP:
        MouseToLogical(e.button.x, e.button.y);
        if (e.button.button == SDL_BUTTON_LEFT) mouse.left = false;
        if (e.button.button == SDL_BUTTON_RIGHT) mouse.right = false;
        break;
    case SDL_KEYDOWN: {
        SDL_Keycode k = e.key.keysym.sym;
        bool alt = (e.key.keysym.mod & KMOD_ALT) != 0;
        if (k == SDLK_F11 || (alt && (k == SDLK_RETURN || k == SDLK_KP_ENTER))) {
            if (!e.key.repeat) w->ToggleFullscreen();
        } else if (textActive && text.composition.empty()) {
            if (k == SDLK_RETURN || k == SDLK_KP_ENTER) {
                text.done = true;
            } else if (k == SDLK_BACKSPACE && !text.text.empty()) {
                size_t n = text.text.size() - 1;
                while (n > 0 && (static_cast<unsigned char>(text.text[n]) & 0xC0) == 0x80) --n;
                text.text.erase(n);
            }
        }
        break;
    }
    case SDL_TEXTINPUT:
        if (textActive && !text.done) TakeText(e.text.text);
        text.composition.clear();
        break;
    case SDL_TEXTEDITING:
        if (textActive) text.composition = e.edit.text;
        break;
    case SDL_TEXTEDITING_EXT:  // a composition longer than an event's 32 bytes
        if (textActive && e.editExt.text) text.composition = e.editExt.text;
        SDL_free(e.editExt.text);
        break;
    default: break;
    }
    return true;
}

namespace {
volatile std::sig_atomic_t quitSignal = 0;
struct sigaction before[2];
bool taken = false;
void OnQuitSignal(int sig) { quitSignal = sig; }
}  // namespace

bool SdlInput::Open(const KitConfig&) {
    quitSignal = 0;
    struct sigaction sa {};
    sa.sa_handler = OnQuitSignal;
    sigemptyset(&sa.sa_mask);
    taken = ::sigaction(SIGINT, &sa, &before[0]) == 0 && ::sigaction(SIGTERM, &sa, &before[1]) == 0;
    return true;
}

void SdlInput::Close() {
    if (!taken) return;
    ::sigaction(SIGINT, &before[0], nullptr);
    ::sigaction(SIGTERM, &before[1], nullptr);
    taken = false;
}

int SdlInput::QuitSignal() const { return quitSignal; }

bool SdlInput::ProcessMessages() {
    if (quitSignal != 0) return false;
    // A press and release within one frame still counts as held this frame.
    latchedLeft = latchedRight = false;
    SDL_Event e;
    bool paused = false;
    for (;;) {
        if (quitSignal != 0) return false;  // also while paused
        while (SDL_PollEvent(&e)) {
            if (!Handle(e)) return false;
            if (e.type == SDL_WINDOWEVENT) {
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST && !w->runWhenInactive) paused = true;
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) paused = false;
            }
        }
        if (!paused) return true;
        SDL_WaitEventTimeout(nullptr, 100);
    }
}

MouseState SdlInput::Mouse() {
    MouseState s = mouse;
    s.left = s.left || latchedLeft;
    s.right = s.right || latchedRight;
    return s;
}

void SdlInput::StartTextInput(size_t maxBytes) {
    text = {};
    textLimit = maxBytes;
    textActive = true;
    SDL_StartTextInput();
}

TextInputState SdlInput::TextInput() { return text; }

void SdlInput::StopTextInput() {
    textActive = false;
    SDL_StopTextInput();
}

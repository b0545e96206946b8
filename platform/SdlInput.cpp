/*
 * SDL events are turned into a pointer, a queue of key and pad presses and the text being typed.
 * ProcessMessages drains SDL's queue through Handle, which passes fingers and pads on to their own
 * methods; Mouse, TakePresses and TextInput then hand out what was gathered. Open takes over the
 * interrupt and terminate signals, whose handler only sets a flag that ProcessMessages answers by
 * returning false, and Close gives the old handlers back. Short clicks are latched so that a frame
 * cannot miss them, and losing focus can hold ProcessMessages until it returns.
 */
#include "platform/SdlInput.h"

#include <SDL.h>

#include <signal.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <map>

#include "platform/Cp932.h"
#include "platform/Printable.h"
#include "platform/SdlWindow.h"

namespace {
// A finger held this long without moving is a right press; one that moves
// this far (back-buffer pixels) is a drag.
constexpr Uint32 kLongPressMs = 500;
constexpr int kDragPixels = 12;
// The left stick counts as a direction past this much of its travel, and
// lets it go again under the lesser amount.
constexpr int kStickOn = 16000, kStickOff = 10000;
}  // namespace

struct SdlInput::Pads {
    struct Closer {
        void operator()(SDL_GameController* c) const { SDL_GameControllerClose(c); }
    };
    // What one pad holds: its buttons, and the directions its left stick
    // holds (up, down, left, right); a direction is down while either is.
    struct Held {
        std::array<bool, kPadButtonCount> button{};
        std::array<bool, 4> stick{};
        bool Down(int code) const {
            // The codes from kPadUp to kPadRight must be consecutive and in the order of stick for
            // this subtraction to work.
            return button[code] || (code >= kPadUp && code <= kPadRight && stick[code - kPadUp]);
        }
    };
    std::map<SDL_JoystickID, std::unique_ptr<SDL_GameController, Closer>> open;
    std::map<SDL_JoystickID, Held> held;
    // Every pad together is one: a code is down while any pad holds it.
    bool AnyDown(int code) const {
        for (const auto& [id, h] : held)
            if (h.Down(code)) return true;
        return false;
    }
    bool up = false;  // SDL's game controller part started
};

SdlInput::SdlInput(std::shared_ptr<SdlWindow> window) : pads(std::make_unique<Pads>()), w(std::move(window)) {}

SdlInput::~SdlInput() = default;

// Splits the UTF-8 into characters and keeps a running count in CP932 bytes, the unit of
// textLimit. With a limit of 5 and 4 used, a two-byte character does not fit and the rest of the
// input is dropped, so no later, shorter one slips in.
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
    // From window units to output pixels (they differ on high-density screens), then into the
    // picture's own rectangle. An 800 wide window with 1600 output pixels and a picture at x 200,
    // 1200 wide, for a width of 640: wx 400 gives px 800 and x 320.
    double px = wx * static_cast<double>(outW) / std::max(winW, 1);
    double py = wy * static_cast<double>(outH) / std::max(winH, 1);
    // floor, since a cast alone would turn a spot just left of the picture, say -0.5, into 0 and
    // so put it inside.
    mouse.x = static_cast<int>(std::floor((px - v.x) * config.width / std::max(v.w, 1)));
    mouse.y = static_cast<int>(std::floor((py - v.y) * config.height / std::max(v.h, 1)));
}

void SdlInput::FingerToLogical(float fx, float fy) {
    // Finger positions come as fractions of the window, from 0 to 1.
    int winW = 1, winH = 1;
    SDL_GetWindowSize(w->window.get(), &winW, &winH);
    MouseToLogical(static_cast<int>(fx * static_cast<float>(winW)), static_cast<int>(fy * static_cast<float>(winH)));
}

// One finger is the pointer; others are ignored while it is down.
void SdlInput::Finger(const SDL_Event& e) {
    const SDL_TouchFingerEvent& f = e.tfinger;
    if (e.type == SDL_FINGERDOWN) {
        if (touch.down) return;
        // Mapped first, as the new touch takes its starting point from mouse. No button goes down
        // yet: this may become a tap, a drag or a long press.
        FingerToLogical(f.x, f.y);
        touch = {true, f.fingerId, SDL_GetTicks(), mouse.x, mouse.y, false, false};
        mouse.touch = true;
        return;
    }
    if (!touch.down || f.fingerId != touch.finger) return;
    FingerToLogical(f.x, f.y);
    if (e.type == SDL_FINGERMOTION) {
        // From 100, 100 a move to 111, 105 is still no drag, 112, 105 is. After a long press the
        // finger only moves the pointer.
        if (!touch.dragging && !touch.longPressed &&
            std::max(std::abs(mouse.x - touch.x0), std::abs(mouse.y - touch.y0)) >= kDragPixels) {
            touch.dragging = true;  // pressed where the finger went down, then moved
            mouse.left = latchedLeft = true;
        }
        return;
    }
    // Up: a tap is a press and release within this frame.
    if (touch.dragging)
        mouse.left = false;
    else if (!touch.longPressed)
        latchedLeft = true;
    touch.down = false;
}

// Asked on each pass of ProcessMessages, because a finger that keeps still sends no events to
// react to.
void SdlInput::CheckLongPress() {
    if (!touch.down || touch.dragging || touch.longPressed) return;
    if (SDL_GetTicks() - touch.at < kLongPressMs) return;
    // Set so that lifting the finger later does not also count as a left tap; the latch alone
    // makes the right press last a single frame.
    touch.longPressed = true;
    latchedRight = true;
}

void SdlInput::Pad(const SDL_Event& e) {
    if (e.type == SDL_CONTROLLERDEVICEADDED) {
        // For an added device, which is a device index; in the other events it is the instance id
        // that keys the maps.
        SDL_GameController* c = SDL_GameControllerOpen(e.cdevice.which);
        if (!c) {
            std::fprintf(stderr, "hiryo: a game pad could not be opened: %s\n", Printable(SDL_GetError()).c_str());
            return;
        }
        SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
        pads->open[id].reset(c);
        pads->held[id] = {};
        return;
    }
    const SDL_JoystickID id = e.type == SDL_CONTROLLERDEVICEREMOVED ? e.cdevice.which
                              : e.type == SDL_CONTROLLERAXISMOTION  ? e.caxis.which
                                                                    : e.cbutton.which;
    auto it = pads->held.find(id);
    if (it == pads->held.end()) return;
    Pads::Held& held = it->second;
    std::array<bool, kPadButtonCount> before{};
    // The combined state before and after the event is compared, so only real changes are queued:
    // when two pads hold the same button, letting go of one adds nothing.
    for (int code = 0; code < kPadButtonCount; ++code) before[static_cast<size_t>(code)] = pads->AnyDown(code);
    switch (e.type) {
    case SDL_CONTROLLERDEVICEREMOVED: held = {}; break;  // whatever it held is let go
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
        if (e.cbutton.button < kPadButtonCount) held.button[e.cbutton.button] = e.type == SDL_CONTROLLERBUTTONDOWN;
        break;
    case SDL_CONTROLLERAXISMOTION: {
        const int axis = e.caxis.axis, v = e.caxis.value;
        if (axis != SDL_CONTROLLER_AXIS_LEFTX && axis != SDL_CONTROLLER_AXIS_LEFTY) break;
        // SDL's Y axis is negative upwards, so Y sets stick 0 and 1, X sets 2 and 3.
        const int negative = axis == SDL_CONTROLLER_AXIS_LEFTY ? 0 : 2;  // up or left
        for (int d : {negative, negative + 1}) {
            const int along = d == negative ? -v : v;
            // Two thresholds keep a stick near the edge from flickering: 17000 turns a direction
            // on, 12000 keeps it, 9000 drops it, and 12000 from rest does nothing.
            held.stick[d] = held.stick[d] ? along > kStickOff : along > kStickOn;
        }
        break;
    }
    default: break;
    }
    if (e.type == SDL_CONTROLLERDEVICEREMOVED) {
        pads->held.erase(id);
        pads->open.erase(id);
    }
    for (int code = 0; code < kPadButtonCount; ++code) {
        const bool down = pads->AnyDown(code);
        if (down != before[static_cast<size_t>(code)]) presses.push_back({Device::Pad, code, down});
    }
}

bool SdlInput::Handle(const SDL_Event& e) {
    switch (e.type) {
    case SDL_QUIT: return false;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: Finger(e); break;
    case SDL_CONTROLLERDEVICEADDED:
    case SDL_CONTROLLERDEVICEREMOVED:
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
    case SDL_CONTROLLERAXISMOTION: Pad(e); break;
    case SDL_MOUSEMOTION:
        MouseToLogical(e.motion.x, e.motion.y);
        mouse.touch = false;
        break;
    case SDL_MOUSEBUTTONDOWN:
        MouseToLogical(e.button.x, e.button.y);
        mouse.touch = false;
        if (e.button.button == SDL_BUTTON_LEFT) mouse.left = latchedLeft = true;
        if (e.button.button == SDL_BUTTON_RIGHT) mouse.right = latchedRight = true;
        break;
    case SDL_MOUSEBUTTONUP:
        MouseToLogical(e.button.x, e.button.y);
        if (e.button.button == SDL_BUTTON_LEFT) mouse.left = false;
        if (e.button.button == SDL_BUTTON_RIGHT) mouse.right = false;
        break;
    // Releases are queued even while text is typed, so a key pressed before typing began does not
    // stay down.
    case SDL_KEYUP: presses.push_back({Device::Keyboard, e.key.keysym.scancode, false}); break;
    case SDL_KEYDOWN: {
        SDL_Keycode k = e.key.keysym.sym;
        // While text is typed, keys belong to the text (Enter ends it).
        if (!textActive && !e.key.repeat && k != SDLK_F11)
            presses.push_back({Device::Keyboard, e.key.keysym.scancode, true});
        bool alt = (e.key.keysym.mod & KMOD_ALT) != 0;
        if (k == SDLK_F11 || (alt && (k == SDLK_RETURN || k == SDLK_KP_ENTER))) {
            if (!e.key.repeat) w->ToggleFullscreen();
        } else if (textActive && text.composition.empty()) {
            // Reached only with no composition open; otherwise Enter, Escape and Backspace belong
            // to the input method.
            if (k == SDLK_RETURN || k == SDLK_KP_ENTER) {
                text.done = true;
            } else if (k == SDLK_ESCAPE) {  // ends it without a comment
                text.text.clear();
                text.done = true;
            } else if (k == SDLK_BACKSPACE && !text.text.empty()) {
                // Removes a whole character by stepping back over UTF-8 continuation bytes: after
                // a one-byte letter and a three-byte one, n goes 3, 2, 1 and the erase starts at
                // 1.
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
        // The text of this event belongs to the receiver, so it is freed even when no text is
        // being typed.
        SDL_free(e.editExt.text);
        break;
    default: break;
    }
    return true;
}

namespace {
// A volatile sig_atomic_t is what a signal handler may portably write, so the handler stores the
// number and leaves the rest to ProcessMessages.
volatile std::sig_atomic_t quitSignal = 0;
#ifdef _WIN32
void (*before[2])(int);
#else
struct sigaction before[2];
#endif
bool taken = false;
void OnQuitSignal(int sig) { quitSignal = sig; }
}  // namespace

bool SdlInput::Open(const KitConfig&) {
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");  // fingers are handled here
    // The pads already plugged in arrive as added devices.
    pads->up = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (!pads->up) std::fprintf(stderr, "hiryo: game pads cannot be used: %s\n", Printable(SDL_GetError()).c_str());
    quitSignal = 0;
#ifdef _WIN32
    before[0] = std::signal(SIGINT, OnQuitSignal);
    before[1] = std::signal(SIGTERM, OnQuitSignal);
    taken = before[0] != SIG_ERR && before[1] != SIG_ERR;
#else
    struct sigaction sa {};
    sa.sa_handler = OnQuitSignal;
    sigemptyset(&sa.sa_mask);
    taken = ::sigaction(SIGINT, &sa, &before[0]) == 0 && ::sigaction(SIGTERM, &sa, &before[1]) == 0;
#endif
    return true;
}

void SdlInput::Close() {
    // Pads must be closed while SDL's controller part is still running.
    pads->open.clear();
    pads->held.clear();
    if (pads->up) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    pads->up = false;
    if (!taken) return;
#ifdef _WIN32
    std::signal(SIGINT, before[0]);
    std::signal(SIGTERM, before[1]);
#else
    ::sigaction(SIGINT, &before[0], nullptr);
    ::sigaction(SIGTERM, &before[1], nullptr);
#endif
    taken = false;
}

int SdlInput::QuitSignal() const { return quitSignal; }

bool SdlInput::ProcessMessages() {
    if (quitSignal != 0) return false;
    // A press and release within one frame still counts as held this frame.
    latchedLeft = latchedRight = false;
    SDL_Event e;
    for (;;) {
        if (quitSignal != 0) return false;  // also while paused
        while (SDL_PollEvent(&e)) {
            if (!Handle(e)) return false;
            if (e.type == SDL_WINDOWEVENT) {
                // Outside a page, this keeps the loop from returning until focus comes back or a
                // quit arrives.
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST && !w->runWhenInactive) paused = true;
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) paused = false;
            }
        }
        CheckLongPress();
        if (!paused) return true;
#ifdef __EMSCRIPTEN__
        return true;  // the page calls again next frame
#else
        // With a null event SDL only waits and leaves the event queued for SDL_PollEvent; the 100
        // ms limit lets a signal be noticed even when no event comes.
        SDL_WaitEventTimeout(nullptr, 100);
#endif
    }
}

bool SdlInput::Paused() const { return paused; }

MouseState SdlInput::Mouse() {
    MouseState s = mouse;
    // A tap or quick click may already be over in mouse, so the latch reports it until the next
    // ProcessMessages.
    s.left = s.left || latchedLeft;
    s.right = s.right || latchedRight;
    return s;
}

void SdlInput::StartTextInput(size_t maxBytes) {
    text = {};
    // 0 means no limit, as TakeText checks it only when above 0.
    textLimit = maxBytes;
    textActive = true;
    SDL_StartTextInput();
}

std::vector<PressEvent> SdlInput::TakePresses() {
    std::vector<PressEvent> taken;
    // The swap leaves the queue empty, so each press is handed out once.
    taken.swap(presses);
    return taken;
}

TextInputState SdlInput::TextInput() { return text; }

void SdlInput::StopTextInput() {
    // text is kept, so TextInput still gives the result after stopping.
    textActive = false;
    SDL_StopTextInput();
}

void SdlInput::ShowPointer(bool shown) {
    if (shown == pointerShown) return;
    pointerShown = shown;
    SDL_ShowCursor(shown ? SDL_ENABLE : SDL_DISABLE);
}

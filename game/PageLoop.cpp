#include "game/PageLoop.h"

#include <emscripten.h>

#include <utility>

#include "platform/Page.h"

namespace {
constexpr double kFrameMs = 1000.0 / 60;

struct PageLoop {
    RunOptions options;
    std::function<int(int)> finish;
    long frames = 0;
    double slot = 0;   // when the next frame is due, in the page's milliseconds
    long holdAt = -1;  // no frame from this one on (the page's checks hold a scene)
} loop;

void End(int code) { page::Ended(loop.finish(code)); }

// The browser calls this once per display refresh; the game keeps its 60
// frames a second whatever the display's rate.
void Frame(void*) {
    if (loop.holdAt >= 0 && loop.frames >= loop.holdAt) return;
    const double now = emscripten_get_now();
    // The first frame, or far behind (a hidden tab): a new schedule from now.
    if (loop.slot == 0 || now - loop.slot > 4 * kFrameMs) loop.slot = now;
    // A display faster than 60 Hz calls before the slot: that call is skipped.
    // The margin keeps a 60 Hz display's early calls from skipping a frame.
    if (now < loop.slot - kFrameMs / 4) return;
    loop.slot += kFrameMs;
    if (GameFrame(loop.options, loop.frames)) return;
    emscripten_cancel_main_loop();
    End(EndGame());
}
}  // namespace

// For the page: the frames run so far, and a frame to stop before.
extern "C" EMSCRIPTEN_KEEPALIVE long hiryo_frames() { return loop.frames; }
extern "C" EMSCRIPTEN_KEEPALIVE void hiryo_hold_at(long frame) { loop.holdAt = frame; }

void RunInPage(const RunOptions& options, std::function<int(int)> finish) {
    loop.options = options;
    loop.finish = std::move(finish);
    if (int code = StartGame(loop.options); code != 0) {
        End(code);
        return;
    }
    page::Started();
    emscripten_set_main_loop_arg(Frame, nullptr, 0, false);
}

// frame_bench: CPU time per frame of the busy battle scene on the software
// renderer, against a floor that issues the same image and text copies
// with bare kit calls and no game code. Prints medians, 99th percentiles,
// their ratio and the glyph rasterisations of a steady frame.
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <variant>
#include <vector>

#include "game/Startup.h"
#include "game/TestTower.h"
#include "kernel/TaskList.h"
#include "platform/DataFiles.h"
#include "platform/SdlKit.h"

namespace {

// One drawing call in flat form. The kind decides which fields count: a to i hold the integer
// arguments in call order, s and t the scale and angle of a rotated image, m the call's flag. A
// quad needs all nine integers, one handle and four corners.
struct Op {
    enum Kind { Blend, Bright, Image, Rect, Rotated, Stretched, Quad, Box, Line, Text };
    Op(Kind kind, int a = 0, int b = 0, int c = 0, int d = 0, int e = 0, int f = 0, int g = 0, int h = 0, int i = 0)
        : kind(kind), a(a), b(b), c(c), d(d), e(e), f(f), g(g), h(h), i(i) {}
    Kind kind;
    int a, b, c, d, e, f, g, h, i;
    double s = 0, t = 0;
    bool m = false;
    KitColor color;
    std::string text;
};

// The drawing calls of a frame, written down while recording.
struct Recorder {
    // Kept in call order, because blend and brightness are set by calls of their own between the
    // draws.
    std::vector<Op> ops;
    bool recording = false;
    void Log(Op op) {
        // Callers build the Op in any case; outside recording it is simply dropped.
        if (recording) ops.push_back(std::move(op));
    }
};

// The real screen, images and fonts, writing down every drawing call.
class RecordingScreen : public SdlScreen {
public:
    RecordingScreen(std::shared_ptr<SdlWindow> w, Recorder& r) : SdlScreen(std::move(w)), r(r) {}
    void Clear() override {
        // Starts the list anew, so ops holds the calls since the last recorded Clear and does not
        // grow from frame to frame. Clear itself is not logged; Replay issues its own.
        if (r.recording) r.ops.clear();
        SdlScreen::Clear();
    }
    void SetBlend(BlendMode mode, int p) override {
        r.Log(Op(Op::Blend, static_cast<int>(mode), p));
        SdlScreen::SetBlend(mode, p);
    }
    void SetBright(int red, int g, int b) override {
        r.Log(Op(Op::Bright, red, g, b));
        SdlScreen::SetBright(red, g, b);
    }
    void DrawBox(int x1, int y1, int x2, int y2, KitColor c, bool filled) override {
        Op op(Op::Box, x1, y1, x2, y2);
        op.color = c;
        // For a box the flag means filled.
        op.m = filled;
        r.Log(op);
        SdlScreen::DrawBox(x1, y1, x2, y2, c, filled);
    }
    void DrawLine(int x1, int y1, int x2, int y2, KitColor c) override {
        Op op(Op::Line, x1, y1, x2, y2);
        op.color = c;
        r.Log(op);
        SdlScreen::DrawLine(x1, y1, x2, y2, c);
    }
    Recorder& r;
};

// Follows the pattern of RecordingScreen: pack the arguments, log them, then let the base class
// draw, so a recorded frame still gets its real output.
class RecordingImages : public SdlImages {
public:
    RecordingImages(std::shared_ptr<SdlWindow> w, Recorder& r) : SdlImages(std::move(w)), r(r) {}
    void Draw(int hd, int x, int y, bool m) override {
        Op op(Op::Image, hd, x, y);
        op.m = m;
        r.Log(op);
        SdlImages::Draw(hd, x, y, m);
    }
    void DrawRect(int hd, int x, int y, int sx, int sy, int w, int h, bool m) override {
        Op op(Op::Rect, hd, x, y, sx, sy, w, h);
        op.m = m;
        r.Log(op);
        SdlImages::DrawRect(hd, x, y, sx, sy, w, h, m);
    }
    void DrawRotated(int hd, int cx, int cy, double sc, double an, bool m) override {
        Op op(Op::Rotated, hd, cx, cy);
        op.s = sc;
        op.t = an;
        op.m = m;
        r.Log(op);
        SdlImages::DrawRotated(hd, cx, cy, sc, an, m);
    }
    void DrawStretched(int hd, int x1, int y1, int x2, int y2) override {
        r.Log(Op(Op::Stretched, hd, x1, y1, x2, y2));
        SdlImages::DrawStretched(hd, x1, y1, x2, y2);
    }
    void DrawQuad(int hd, int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) override {
        r.Log(Op(Op::Quad, hd, x1, y1, x2, y2, x3, y3, x4, y4));
        SdlImages::DrawQuad(hd, x1, y1, x2, y2, x3, y3, x4, y4);
    }
    Recorder& r;
};

class RecordingFonts : public SdlFonts {
public:
    RecordingFonts(std::shared_ptr<SdlWindow> w, Recorder& r) : SdlFonts(std::move(w)), r(r) {}
    void Draw(int font, int x, int y, const std::string& text, KitColor c) override {
        Op op(Op::Text, font, x, y);
        op.color = c;
        // The text is copied, since the caller's string may be gone when Replay draws it.
        op.text = text;
        r.Log(op);
        SdlFonts::Draw(font, x, y, text, c);
    }
    Recorder& r;
};

// The pointer rests on the first magic button: its tooltip and range preview show.
class PointedInput : public SdlInput {
public:
    using SdlInput::SdlInput;
    // A fixed position keeps the scene the same from frame to frame.
    MouseState Mouse() override { return MouseState{266, 30, false, false}; }
};

// The real kit, writing down every drawing call of a frame.
class RecordingKit : public SdlKit, public Recorder {
public:
    // Each part gets this object as its Recorder, so screen, image and text calls land in one
    // common list in the order they were made.
    RecordingKit() {
        auto s = std::make_unique<RecordingScreen>(Window(), *this);
        auto i = std::make_unique<RecordingImages>(Window(), *this);
        auto f = std::make_unique<RecordingFonts>(Window(), *this);
        // The plain pointers are taken before the parts are moved into the kit. They stay valid
        // only while the kit keeps these parts, so a later Use of another screen, image or font
        // part would leave Replay with a stale pointer.
        screen = s.get();
        images = i.get();
        fonts = f.get();
        Use(std::move(s));
        Use(std::move(i));
        Use(std::move(f));
        Use(std::make_unique<PointedInput>(Window()));
    }

    // The recorded frame again, with bare kit calls.
    void Replay() {
        // The qualified names call the base class directly and pass by the recording overrides, so
        // the floor pays neither for virtual dispatch nor for building Ops.
        screen->SdlScreen::Clear();
        // Each case hands the fields back in the order its override packed them. A newly recorded
        // call needs a case here as well, or its cost is absent from the floor.
        for (const Op& o : ops) switch (o.kind) {
            case Op::Blend: screen->SdlScreen::SetBlend(static_cast<BlendMode>(o.a), o.b); break;
            case Op::Bright: screen->SdlScreen::SetBright(o.a, o.b, o.c); break;
            case Op::Image: images->SdlImages::Draw(o.a, o.b, o.c, o.m); break;
            case Op::Rect: images->SdlImages::DrawRect(o.a, o.b, o.c, o.d, o.e, o.f, o.g, o.m); break;
            case Op::Rotated: images->SdlImages::DrawRotated(o.a, o.b, o.c, o.s, o.t, o.m); break;
            case Op::Stretched: images->SdlImages::DrawStretched(o.a, o.b, o.c, o.d, o.e); break;
            case Op::Quad: images->SdlImages::DrawQuad(o.a, o.b, o.c, o.d, o.e, o.f, o.g, o.h, o.i); break;
            case Op::Box: screen->SdlScreen::DrawBox(o.a, o.b, o.c, o.d, o.color, o.m); break;
            case Op::Line: screen->SdlScreen::DrawLine(o.a, o.b, o.c, o.d, o.color); break;
            case Op::Text: fonts->SdlFonts::Draw(o.a, o.b, o.c, o.text, o.color); break;
            }
        screen->SdlScreen::Present();
    }

private:
    RecordingScreen* screen;
    RecordingImages* images;
    RecordingFonts* fonts;
};

double CpuMs() {
    timespec ts{};
    // Counts the CPU time of the calling thread only, so sleeping and the work of other threads do
    // not show. The start point is arbitrary; use differences.
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

struct Stats {
    double median, p99;
};
// Sorts its own copy and picks by index, so the input must not be empty; main sees to that with at
// least 10 frames. For 600 values it takes indexes 300 and 594; for 10 the 99th percentile is the
// largest value.
Stats Summarise(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return {v[v.size() / 2], v[std::min(v.size() - 1, v.size() * 99 / 100)]};
}

}  // namespace

int main(int argc, char** argv) {
    // Text that is not a number gives 0 and is then raised to 10.
    int frames = argc > 1 ? std::atoi(argv[1]) : 600;
    if (frames < 10) frames = 10;
    // The last argument 0 keeps a driver the caller has already set, while 1 below overrides it.
    // All of this must come before the kit starts, because SDL reads these variables when it
    // initialises.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("SDL_RENDER_DRIVER", "software", 1);
    setenv("HIRYO_HOME", "/tmp/hiryo-frame-bench", 1);
    auto owned = std::make_unique<RecordingKit>();
    // SetKit takes over ownership, so this pointer keeps access to the recorder and to Replay for
    // as long as the kit is installed.
    RecordingKit* rk = owned.get();
    SetKit(std::move(owned));
    if (!kit().Init(KitConfig{})) {
        std::fprintf(stderr, "frame_bench: the kit did not start\n");
        return 1;
    }
    if (!StartMainTaskList()) return 1;
    CTaskList& tasks = MainTaskList();
    tasks.RemoveTask(tasks.FindTask("FPS"));  // run flat out: CPU time is what counts
    SetUpBusyScene();
    for (int i = 0; i < 120; ++i) tasks.RunFrame();  // warm caches, glides, label cycles

    std::vector<double> game, bare;
    // Read after the warm-up, so glyphs first rasterised there are not counted.
    long glyphsBefore = kit().Fonts().GlyphRasterizations();
    for (int i = 0; i < frames; ++i) {
        // Alternate which runs first, so neither gains from the other's warm caches.
        auto runGame = [&] {
            // Recording is on for the game frame alone; the replay that follows works from a
            // finished list.
            rk->recording = true;
            double t0 = CpuMs();
            tasks.RunFrame();
            game.push_back(CpuMs() - t0);
            rk->recording = false;
        };
        auto runBare = [&] {
            double t1 = CpuMs();
            rk->Replay();
            bare.push_back(CpuMs() - t1);
        };
        // The first round must run the game first, as Replay has nothing to draw before a frame is
        // recorded. After that odd rounds start with the game and even ones with the replay, which
        // then repeats the frame of the round before.
        if (i == 0 || i % 2 == 1) {
            runGame();
            runBare();
        } else {
            runBare();
            runGame();
        }
    }
    // The difference spans both runs of every round.
    long glyphs = kit().Fonts().GlyphRasterizations() - glyphsBefore;
    Stats g = Summarise(game), b = Summarise(bare);
    // The number of draw calls is that of the last recorded frame.
    std::printf("frame_bench: %d frames of the busy scene, %zu draw calls a frame, software renderer\n", frames,
                rk->ops.size());
    std::printf("  game frame : median %.3f ms, p99 %.3f ms CPU\n", g.median, g.p99);
    std::printf("  bare copies: median %.3f ms, p99 %.3f ms CPU\n", b.median, b.p99);
    std::printf("  ratio (median game / bare): %.3f\n", g.median / b.median);
    std::printf("  glyph rasterisations per steady frame: %.3f\n", static_cast<double>(glyphs) / frames);
    // The game state is reset while the kit still runs, so anything it releases can still reach
    // the kit.
    ResetGameState();
    kit().Shutdown();
    return 0;
}

/*
 * Show splits the text into lines, stamps the time and makes sure the canvas draws this object.
 * Draw paints the lines through a CWindow it builds on demand. Running out of time changes no
 * state: Showing turns false and Draw returns early, while the lines stay until the next Show or
 * Hide.
 */
#include "ui/Notice.h"

#include "kernel/Canvas.h"
#include "platform/Kit.h"
#include "ui/Window.h"

namespace {
constexpr const char* kDrawName = "お知らせ";
constexpr int kDrawPriority = 99000;  // over every screen, under the frame rate
// Below the title's name and a run's record card, above the title's buttons.
constexpr int kWidth = 560, kLineHeight = 22, kTop = 236;
}  // namespace

CNotice::CNotice() = default;
CNotice::~CNotice() = default;

void CNotice::Show(const std::string& text) {
    lines.clear();
    size_t pos = 0;
    for (size_t nl; (nl = text.find('\n', pos)) != std::string::npos; pos = nl + 1)
        lines.push_back(text.substr(pos, nl - pos));
    lines.push_back(text.substr(pos));
    shownAt = kit().Clock().Now();
    // The lookup by name keeps a repeated Show from adding this object twice.
    if (!Canvas().FindDraw(kDrawName)) Canvas().AddDraw(this, kDrawPriority, kDrawName, false);
}

bool CNotice::Showing() const { return !lines.empty() && kit().Clock().Now() - shownAt < kShowMs; }

void CNotice::Hide() {
    lines.clear();
    window.reset();
}

void CNotice::Init() { window.reset(); }

void CNotice::Draw() {
    if (!Showing()) return;
    int h = kLineHeight * static_cast<int>(lines.size()) + 16;
    // The window is kept until a new line count changes its height: three lines need 22 * 3 + 16 =
    // 82 pixels.
    if (!window || window->h != h) {
        window = std::make_unique<CWindow>("data/image/window/Window1.png", (960 - kWidth) / 2, kTop, kWidth, h);
        window->visible = true;
    }
    window->lines = lines;
    window->Draw();
}

void CNotice::Finalize() { window.reset(); }

CNotice& Notice() {
    static auto* notice = new CNotice();
    return *notice;
}

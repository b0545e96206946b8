/*
 * Draws a tiled sky and, over it, the prologue line, the logo with its prompt, or the logo alone,
 * as the phase asks. The sky drifts upward during the prologue and sideways afterwards. Its
 * vertical offset is kept at file scope, so a later title screen goes on from it until
 * ResetTitleSky is called.
 */
#include "screens/TitleDraw.h"

#include <cmath>

#include "platform/Kit.h"

namespace {
float skyOffset = 0.0f;
constexpr KitColor kWhite{255, 255, 255};
}  // namespace

float& TitleSkyOffset() { return skyOffset; }
void ResetTitleSky() { skyOffset = 0.0f; }

const char* const CTitleDraw::kPrologue[kLineCount] = {
    "あるところに、塔が建っていた。",
    "透き通るような蒼い色をしていて、天を貫くほどの高い塔だ。",
    "いつ建てられたのか、誰に建てられたのか、知る者は誰も居ない。",
    "果たして、その頂上には何が隠されているのだろうか。",
    "多くの者が挑んだが、未だ頂上に到達した者はいないらしい。",
    "そして今、一人の少女がこの塔を登ろうとしている。",
    "その塔の名は-----",
};
const char* const CTitleDraw::kPrompt = "- 左クリックをしてください -";

CTitleDraw::CTitleDraw(int skyScroll, const int& phase, const int& prologueTime)
    : skyScrollX(skyScroll), phase(phase), prologueTime(prologueTime) {}

CTitleDraw::~CTitleDraw() {
    delete titleFont;
    delete logo;
    delete sky;
}

void CTitleDraw::Init() {
    if (!sky) sky = new CSprite("data/image/Sky1.png");
    if (!logo) logo = new CSprite("data/image/Logo.png");
    if (!titleFont) titleFont = new CFont(14);
}

int CTitleDraw::LineAt(int time) {
    for (int k = 0; k < kLineCount; ++k)
        if (time >= 90 + 300 * k && time <= 360 + 300 * k) return k;
    return -1;
}

void CTitleDraw::Draw() {
    const int w = sky->texture->width, h = sky->texture->height;
    // A texture without a size would divide by zero in the tile counts.
    if (w > 0 && h > 0) {
        if (phase == 0) {
            skyOffset += 0.05f;
            if (skyOffset >= static_cast<float>(h)) skyOffset = 0.0f;
        } else if (++skyScrollX >= 8 * w) {
            skyScrollX = 0;
        }
        const int dy = static_cast<int>(skyOffset);
        // The additional column and rows fill what the scroll uncovers: a 960 by 540 picture is
        // drawn in 2 columns and 3 rows.
        for (int c = 0; c < 960 / w + 1; ++c)
            for (int r = 0; r < 540 / h + 2; ++r) sky->Draw(c * w - skyScrollX / 8, r * h - dy);
    }
    const int logoX = (960 - logo->texture->width) / 2;
    if (phase == 0) {
        int k = LineAt(prologueTime);
        if (k >= 0) titleFont->DrawCentered(kPrologue[k], 960, kLineY, kWhite);
    } else if (phase == 1) {
        logo->Draw(logoX, kLogoY);
        ++blinkCount;
        if (blinkCount % 150 <= 120) titleFont->DrawCentered(kPrompt, 960, kPromptY, kWhite);
    } else {
        logo->Draw(logoX, kLogoY);
    }
}

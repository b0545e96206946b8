/*
 * Draws both gallery windows and fills the detail window from the highlighted entry, or with a
 * hint when highlight is negative. The browser sets highlight and buttonsShown before the draw;
 * the texts are fetched from the gallery and wrapped anew each time.
 */
#include "screens/DrawBrowseGallery.h"

#include "kernel/Font.h"
#include "persistence/Gallery.h"
#include "platform/Kit.h"
#include "ui/Window.h"

namespace {
constexpr int kMargin = 8;
constexpr int kSectionGap = 6;
constexpr int kButtonRow = 44;  // the detail's buttons sit 40 pixels above its bottom

// Bytes in the UTF-8 character that starts with c.
size_t CharBytes(unsigned char c) { return c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1; }
}  // namespace

CDrawBrowseGallery::CDrawBrowseGallery(CWindow& listWindow, CWindow& detailWindow)
    : font(new CFont(14, 1)), listWindow(listWindow), detailWindow(detailWindow) {}

CDrawBrowseGallery::~CDrawBrowseGallery() { delete font; }

std::vector<std::string> CDrawBrowseGallery::Wrap(const std::string& text, int width) const {
    std::vector<std::string> out;
    std::string line;
    for (size_t i = 0; i < text.size();) {
        // The limit keeps a character cut off at the end of the text from reaching past it.
        size_t n = std::min(CharBytes(static_cast<unsigned char>(text[i])), text.size() - i);
        std::string next = line + text.substr(i, n);
        // A character wider than the whole line still gets a line of its own; without the empty
        // test a blank line would come before it.
        if (!line.empty() && font->Width(next) > width) {
            out.push_back(line);
            line = text.substr(i, n);
        } else {
            line = std::move(next);
        }
        i += n;
    }
    // An empty text thus gives one empty line, which still takes up its height.
    out.push_back(line);
    return out;
}

void CDrawBrowseGallery::Draw() {
    listWindow.Draw();
    detailWindow.Draw();
    const CWindow& d = detailWindow;
    const int left = d.x + kMargin, width = d.w - 2 * kMargin;
    const int step = font->fontSize + 2;
    int y = d.y + kMargin;
    if (highlight < 0) {
        for (const std::string& line : Wrap("見たい資料を選択してください。", width)) {
            font->DrawText(line, left, y, Rgb(255, 255, 255));
            y += step;
        }
        return;
    }
    const CGallery& g = Gallery();
    // A locked material hides its name and comment but still shows its condition.
    const bool open = g.Unlocked(highlight);
    const struct {
        const char* label;
        std::string text;
    } sections[] = {
        {"資料名：", open ? g.Name(highlight) : "- 不明 -"},
        {"開放条件：", g.Condition(highlight)},
        {"一言コメント：", open ? g.Comment(highlight) : "まだ開放されていません。"},
    };
    // For the browser's window, 200 high at y = 32, this is 232 - 44 = 188 with the buttons shown,
    // 4 pixels above them.
    const int bottom = d.y + d.h - (buttonsShown ? kButtonRow : 0);
    for (const auto& s : sections) {
        if (y + font->fontSize > bottom) break;
        font->DrawText(s.label, left, y, Rgb(232, 232, 0));
        y += step;
        for (const std::string& line : Wrap(s.text, width - kMargin)) {
            // This leaves only the inner loop; the test at the head of the next section then ends
            // the outer one.
            if (y + font->fontSize > bottom) break;
            font->DrawText(line, left + kMargin, y, Rgb(255, 255, 255));
            y += step;
        }
        y += kSectionGap;
    }
}

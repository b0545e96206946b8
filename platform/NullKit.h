// A kit that draws and plays nothing: a manual clock, injected mouse and
// keyboard, a seeded random generator. The real frame loop runs on it
// headless and deterministic in tests and simulations. Its parts (NullScreen,
// NullImages, ...) act on the one headless world kept here: the sounds end
// by the same clock the timers read, and load by the frames the screen
// presents.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/Kit.h"
#include "platform/NullAudio.h"
#include "platform/NullClock.h"
#include "platform/NullDesktop.h"
#include "platform/NullFonts.h"
#include "platform/NullImages.h"
#include "platform/NullInput.h"
#include "platform/NullRandom.h"
#include "platform/NullScreen.h"

class NullKit : public Kit {
public:
    NullKit();

    // Test seams.
    // Off, draws and texts leave no record (drawn, texts, drawsByImage stay
    // empty): for long headless runs that look at none of them.
    bool recordDraws = true;
    bool drawing = true;  // off: clears, presents and draws leave no trace
    int clock = 0;
    int sleptMs = 0;  // total of every Sleep
    int lastSleep = 0;
    MouseState mouse;
    std::vector<PressEvent> presses;  // taken by the next frame's sample
    TextInputState textInput;
    size_t textInputLimit = 0;  // as the last StartTextInput asked
    bool textInputActive = false;
    bool pointerShown = true;  // as the last ShowPointer asked
    LocalDateTime dateTime{2026, 12, 15, 12, 0, 0};
    bool closeRequested = false;
    std::vector<std::string> openedUrls;
    std::vector<std::string> messageBoxes;

    struct DrawnText {
        int font, x, y;
        std::string text;
        KitColor color;
    };
    // Texts drawn since the last Clear of the screen (tests may clear it too).
    std::vector<DrawnText> texts;
    std::map<int, int> drawsByImage;  // image draws per handle, all frames

    enum class DrawKind { Point, Rect, Rotated, Stretched, Quad, Box };
    // One image or box drawn since the last Clear, with the state it was drawn in.
    struct DrawnImage {
        DrawKind kind;
        int handle;            // -1 for a box
        std::string path;      // the image file ("" for a box or bytes)
        int cell;              // cell index for LoadCells images, else -1
        int x, y;              // point, rectangle's top left, or centre when rotated
        int srcX, srcY, w, h;  // source rectangle (the whole image unless Rect)
        int x2, y2;            // bottom right when stretched or a box
        bool mirrored;
        double scale, angle;
        BlendMode blend;
        int blendParam;
        KitColor bright;
        KitColor color;  // a box's colour
        bool filled;
    };
    std::vector<DrawnImage> drawn;
    // The draws of the current frame whose image came from this path.
    std::vector<DrawnImage> DrawsOf(const std::string& path) const;
    std::string ImagePath(int handle) const;

    // A loaded sound reports ready only after this many more presented frames.
    int soundLoadFrames = 0;
    // Paths whose sounds load but do not decode.
    std::set<std::string> undecodable;

    struct SoundSlot {
        std::string path;
        int volume = 255;
        bool playing = false;
        PlayMode mode = PlayMode::Once;
        int startedAt = 0;
        int plays = 0;
        long readyAtFrame = 0;
    };
    std::map<int, SoundSlot> sounds;
    // How long a sound "lasts" while playing once, in milliseconds.
    int soundLengthMs = 500;

private:
    friend class NullScreen;
    friend class NullImages;
    friend class NullFonts;
    friend class NullAudio;

    // Notes an image draw (w < 0: the whole image) with the screen's state.
    void Record(DrawKind kind, int handle, int x, int y, int srcX, int srcY, int w, int h, int x2, int y2,
                bool mirrored, double scale = 1.0, double angle = 0.0);

    struct Image {
        int w, h;
        std::string path;
        int cell = -1;
    };
    BlendMode blend = BlendMode::None;
    int blendParam = 255;
    KitColor bright;
    std::map<int, Image> images;
    std::map<int, int> fonts;  // handle -> size
    int nextHandle = 1;        // images, fonts and sounds share the numbers
    long presented = 0;
};

/*
 * Runs the ending on a clock of about 60 frames a second and shows it through a CEndingDraw it
 * owns. The constructor puts that picture on the canvas; Init borrows two display settings, which
 * the destructor gives back. Each Update turns the music's position into a frame count and copies
 * it into the picture, which works out its scenes from it. A click, at the end or earlier when
 * skippable, hands the sky's scroll to the title and removes the task.
 */
#include "screens/Ending.h"

#include "kernel/BGM.h"
#include "kernel/Canvas.h"
#include "kernel/Mouse.h"
#include "kernel/TaskList.h"
#include "persistence/Gallery.h"
#include "persistence/Save.h"
#include "screens/EndingDraw.h"
#include "screens/HandOver.h"

namespace {
constexpr double kFrameMs = 16.666;
constexpr int kEndingSeen = 3;  // gallery flag
}  // namespace

CEnding::CEnding(bool skippable) : skippable(skippable), endingDraw(new CEndingDraw()) {
    Canvas().AddDraw(endingDraw, 3000, "Ending", false);
}

CEnding::~CEnding() {
    Canvas().RemoveDraw(endingDraw);
    delete endingDraw;
    // The saved settings hold real values only after Init; without this test an ending that never
    // ran would write zeros over them.
    if (!initialised) return;
    kit().Screen().SetRunWhenInactive(false);
    SaveRecord().SetSetting(kFpsDisplay, savedFpsSetting);
    SaveRecord().SetSetting(kTimerDisplay, savedTimerSetting);
}

void CEnding::Init() {
    if (initialised) return;
    initialised = true;
    kit().Screen().SetRunWhenInactive(true);
    endingTime = stage = 0;
    secondTrackStarted = false;
    musicHandle = 0;  // no track asked for yet
    savedFpsSetting = SaveRecord().Setting(kFpsDisplay);
    savedTimerSetting = SaveRecord().Setting(kTimerDisplay);
    SaveRecord().SetSetting(kFpsDisplay, 1);
    SaveRecord().SetSetting(kTimerDisplay, 1);
    BGM().Stop();
    Gallery().Unlock(kEndingSeen);
}

void CEnding::Update() {
    CBGM& bgm = BGM();
    if (stage == 0) {
        // Stage 0 repeats the request each frame until the track plays; a handle of -1 ends the
        // wait.
        if (musicHandle != -1 && !bgm.IsPlaying(musicHandle)) {
            musicHandle = bgm.Play(PlayMode::Once, "R-Wing");
            return;
        }
        stage = 1;
    }
    const bool playing = bgm.IsPlaying(musicHandle);
    if (playing) {
        // The music's clock; it never runs the ending backwards.
        int t = static_cast<int>(bgm.Position(musicHandle) / kFrameMs);
        // For example, 60000 ms / 16.666 gives frame 3600.
        if (t > endingTime) endingTime = t;
    } else {
        // No track, or it has ended: on by frames.
        ++endingTime;
    }
    endingDraw->time = endingTime;
    if (endingTime >= kEndTime) stage = 2;
    // Without its track the first piece counts as over when the ending is.
    const bool firstOver = musicHandle > 0 ? !playing : stage == 2;
    if (firstOver && !secondTrackStarted) {
        secondTrackStarted = true;
        bgm.Play(PlayMode::Loop, "たんじょうびおめでとう");
    }
    if ((stage == 2 || skippable) && Mouse().leftFrames == 1) {
        bgm.Stop();
        // skyCount is read before the task goes, since the destructor deletes endingDraw.
        HandOver({ScreenId::TitleAfterEnding, endingDraw->skyCount});
        MainTaskList().RemoveTask(this);
    }
}

/*
 * Collects a finished climb into a run record and lets the player comment on it, then register,
 * skip or share it. The constructor takes the screenshot, fills the record and starts text input.
 * CommentStep must report 1 before the comment counts as final; ButtonStep then handles the three
 * choices. Buttons start hidden and are shown by the step that uses them. The drawing's board has
 * a record of its own, so the comment is set in both.
 */
#include "screens/RecordResist.h"

#include "battle/Status.h"
#include "kernel/Canvas.h"
#include "magic/Magic.h"
#include "magic/MagicPool.h"
#include "persistence/Save.h"
#include "platform/Kit.h"
#include "platform/SaveFiles.h"
#include "screens/DrawRecordResist.h"
#include "screens/RecordTweet.h"
#include "ui/Button.h"
#include "ui/Notice.h"

namespace {
constexpr const char* kScreenshot = "save/buf.png";

CButton* TextButton(int x, int y, int priority, const std::string& label) {
    auto* b = new CButton(x, y, 128, 24, priority, false);
    b->SetLabel(label);
    b->draw->visible = false;
    return b;
}

// Updates after showing, so the caller can read this frame's click from state right afterwards.
void Show(CButton* b) {
    b->draw->visible = true;
    b->Update();
}
}  // namespace

CRecordResist::CRecordResist(const CStatus& player, const CMagicPool* pool, int timeFlag, int playTime,
                             const std::string& result) {
    // Paired with StopTextInput, which runs in CommentStep, or in the destructor if the comment
    // was never finished.
    kit().Input().StartTextInput(kCommentBytes);
    registerButton = TextButton(200, 188, 5001, "登録する");
    skipButton = TextButton(336, 188, 5001, "登録しない");
    tweetButton = TextButton(472, 188, 5001, "ツイートする");
    okButton = TextButton(632, 228, 5002, "OK");

    // The screen as the run ended: the record keeps it, and save/buf.png
    // holds it for sharing.
    if (!kit().Screen().Screenshot(0, 0, 960, 540, record.screenshotPng))
        ShowNotice("スクリーンショットを撮れませんでした。");
    else if (!savefiles::WriteAtomic(kScreenshot, record.screenshotPng) && !savefiles::SavingRefused())
        ShowNotice("スクリーンショットを保存できませんでした：\n" + SaveFailureReason() + "。");

    record.SetInt(RunRecord::kFloorAt, player.floor);
    record.SetInt(RunRecord::kMaxHpAt, player.maxHp);
    record.SetTimeFlag(timeFlag == 1);
    record.SetInt(RunRecord::kTimeAt, playTime);
    LocalDateTime now = kit().Clock().LocalNow();
    int date[6] = {now.year, now.month, now.day, now.hour, now.minute, now.second};
    for (size_t i = 0; i < 6; ++i) record.SetInt(RunRecord::kDateAt + 4 * i, date[i]);
    record.SetResult(result);
    // A null pool or an empty slot is stored as an empty name, so each slot is written.
    for (int i = 0; i < RunRecord::kMagicSlots; ++i) {
        const CMagic* magic = pool ? pool->At(i) : nullptr;
        record.SetMagic(i, magic ? magic->shortName : "");
    }

    // Made last, because the drawing is given the record with its screenshot, date and magics
    // already filled in.
    drawing = new CDrawRecordResist(this, record);
    Canvas().AddDraw(drawing, 5000, "登録用", true);
}

// Text input is stopped only while still typing, since CommentStep has otherwise stopped it. The
// drawing was handed to the canvas as its owner, so it is removed there and not deleted here.
CRecordResist::~CRecordResist() {
    if (typing) kit().Input().StopTextInput();
    delete registerButton;
    delete skipButton;
    delete tweetButton;
    delete okButton;
    Canvas().RemoveDraw(drawing);
    delete share;
}

int CRecordResist::CommentStep() {
    // Once the comment is done, further calls return 1 at once and leave the text alone.
    if (!typing) return 1;
    Show(okButton);
    drawing->commentDone = false;
    TextInputState input = kit().Input().TextInput();
    // Either the input's own end or a click on OK finishes the comment; an empty text is accepted.
    if (!input.done && okButton->state != CButton::kLeftClicked) return 0;
    record.SetComment(input.text);  // cut at 40 bytes on a character boundary
    // Reads the comment back from the record, so the board shows the cut text and not the raw
    // input.
    drawing->board.record.SetComment(record.Comment());
    drawing->commentDone = true;
    kit().Input().StopTextInput();
    typing = false;
    okButton->draw->visible = false;
    // Built after SetComment because the share copies the record; made earlier, it would lack the
    // comment.
    share = new CRecordTweet(record);
    return 1;
}

int CRecordResist::ButtonStep() {
    // Sharing hides the three buttons and takes no clicks. When it ends the method still returns
    // 0, so the player can register or skip afterwards. The share object is kept, as its state
    // returns to 0 and it can run again.
    if (sharing) {
        for (CButton* b : {registerButton, skipButton, tweetButton}) b->draw->visible = false;
        if (!share || share->Step() == 1) sharing = false;
        return 0;
    }
    Show(registerButton);
    Show(skipButton);
    Show(tweetButton);
    // Registering and skipping both finish the step; they differ only in whether the record is
    // inserted into the ranking.
    if (registerButton->state == CButton::kLeftClicked) {
        InsertRecord(record);
        return 1;
    }
    if (skipButton->state == CButton::kLeftClicked) return 1;
    if (tweetButton->state == CButton::kLeftClicked) {
        if (!share) share = new CRecordTweet(record);
        sharing = true;
    }
    return 0;
}

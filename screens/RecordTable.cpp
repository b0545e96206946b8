/*
 * Browses the ranking as a paged list or as a single record, and shares a record on request.
 * Update stops the pass, hides the buttons and runs one of three things: an active share, ListStep
 * or DetailStep. The steps bring back the buttons that apply by asking Clicked about them. The
 * number of records is read again each frame, so both steps check their position against the
 * current count.
 */
#include "screens/RecordTable.h"

#include <algorithm>

#include "kernel/Canvas.h"
#include "kernel/Controls.h"
#include "kernel/TaskList.h"
#include "persistence/Ranking.h"
#include "screens/DrawRecordTable.h"
#include "screens/RecordTweet.h"
#include "ui/Button.h"

namespace {
CButton* TextButton(int x, int y, int w, int h, int priority, const std::string& label) {
    auto* b = new CButton(x, y, w, h, priority, false);
    b->SetLabel(label);
    return b;
}

// Shows and updates a button; true when it was clicked.
bool Clicked(CButton* b) {
    // Update hid the button earlier in the frame, so it is visible only in frames where it is
    // asked about.
    b->draw->visible = true;
    b->Update();
    return b->state == CButton::kLeftClicked;
}
}  // namespace

CRecordTable::CRecordTable() = default;

// The drawing belongs to the canvas, which was given ownership in Init; the buttons and the share
// are deleted here.
CRecordTable::~CRecordTable() {
    delete share;
    delete backButton;
    for (CButton* b : recordButtons) delete b;
    delete nextButton;
    delete prevButton;
    delete tweetButton;
    Canvas().RemoveDraw(drawing);
}

void CRecordTable::Init() {
    // Update also calls Init when there is no drawing yet, so a second call must not build
    // everything again.
    if (drawing) return;
    backButton = TextButton(864, 444, 64, 64, 5002, "戻る");
    backButton->back = true;
    for (int k = 0; k < kPerPage; ++k)
        recordButtons[static_cast<size_t>(k)] =
            new CButton(200, 80 + 88 * k, 560, 64, 5500, new CSprite("data/image/RankButton.png"));
    nextButton = TextButton(792, 444, 64, 30, 5002, "次へ");
    prevButton = TextButton(792, 476, 64, 30, 5002, "前へ");
    tweetButton = TextButton(792, 412, 136, 24, 5003, "ツイートする");
    drawing = new CDrawRecordTable(*this);
    Canvas().AddDraw(drawing, 5001, "ranking", true);
}

void CRecordTable::Update() {
    MainTaskList().stopPass = 1;
    if (!drawing) Init();
    for (CButton* b : recordButtons) b->draw->visible = false;
    for (CButton* b : {nextButton, prevButton, tweetButton}) b->draw->visible = false;
    if (sharing) {
        backButton->draw->visible = false;
        // A finished share is deleted, and the list or detail view comes back on the next frame.
        if (!share || share->Step() == 1) {
            delete share;
            share = nullptr;
            sharing = false;
        }
        return;
    }
    backButton->draw->visible = true;
    const int count = static_cast<int>(Ranking().size());
    if (mode == 0)
        ListStep(count);
    else
        DetailStep(count);
}

void CRecordTable::ListStep(int count) {
    selected = -1;
    // With 12 records, page 2 shows min(5, 12 - 10) = 2 rows. At zero or below, the loop does not
    // run.
    int shown = std::min(kPerPage, count - kPerPage * page);
    int picked = -1;
    for (int k = 0; k < shown; ++k)
        if (Clicked(recordButtons[static_cast<size_t>(k)])) picked = k;
    // The page test comes first, so at either end the button stays hidden and the key is ignored.
    // With 12 records the last page is 11 / 5 = 2; with none, -1 / 5 is 0 and there is no next
    // page.
    bool next = page < (count - 1) / kPerPage && (Clicked(nextButton) || Controls().Repeated(Action::PageDown));
    bool prev = page != 0 && (Clicked(prevButton) || Controls().Repeated(Action::PageUp));
    bool back = Clicked(backButton);
    // The input is gathered first and a single action taken: a picked record wins over next,
    // previous and back.
    if (picked >= 0) {
        selected = kPerPage * page + picked;
        mode = 1;
    } else if (next) {
        ++page;
    } else if (prev) {
        --page;
    } else if (back) {
        MainTaskList().RemoveTask(this);
    }
}

void CRecordTable::DetailStep(int count) {
    // Guards the index into Ranking() below; a selection outside the list falls back to the list
    // view.
    if (selected < 0 || selected >= count) {
        mode = 0;
        return;
    }
    bool tweet = Clicked(tweetButton);
    bool next = selected < count - 1 && (Clicked(nextButton) || Controls().Repeated(Action::PageDown));
    bool prev = selected != 0 && (Clicked(prevButton) || Controls().Repeated(Action::PageUp));
    bool back = Clicked(backButton);
    if (tweet) {
        delete share;
        // The share keeps its own copy of the record, so it does not depend on the ranking entry
        // afterwards.
        share = new CRecordTweet(Ranking()[static_cast<size_t>(selected)]);
        sharing = true;
    } else if (next) {
        ++selected;
    } else if (prev) {
        --selected;
    } else if (back) {
        mode = 0;
        // Returns to the page holding the record last viewed: index 7 gives page 1.
        page = selected / kPerPage;
    }
}

// CRecordResist: the registration of a finished climb: the screenshot, the
// comment typed by the player, then register, skip or share.
#pragma once

#include <string>

#include "kernel/GameObject.h"
#include "persistence/Ranking.h"

class CStatus;
class CMagicPool;
class CButton;
class CDrawRecordResist;
class CRecordTweet;
class CRecordResist : public CGameObject {
public:
    static constexpr size_t kCommentBytes = 40;

    CRecordResist(const CStatus& player, const CMagicPool* pool, int timeFlag, int playTime, const std::string& result);
    ~CRecordResist() override;
    CRecordResist(const CRecordResist&) = delete;
    CRecordResist& operator=(const CRecordResist&) = delete;
    // Each returns 1 when its step is done, else 0; called once per frame.
    int CommentStep();
    int ButtonStep();

    RunRecord record;
    CButton* registerButton;
    CButton* skipButton;
    CButton* tweetButton;
    CButton* okButton;
    CDrawRecordResist* drawing;
    CRecordTweet* share = nullptr;
    bool sharing = false;

private:
    bool typing = true;  // the kit's text input is ours until the comment is done
};

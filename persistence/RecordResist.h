// CRecordResist: the registration of a finished climb: the screenshot, the
// comment typed by the player, then register, skip or share.
#pragma once

#include "kernel/GameObject.h"
#include <string>

class CStatus;
class CMagicPool;
class CRecordResist : public CGameObject {
public:
    CRecordResist(const CStatus& player, const CMagicPool* pool, int timeFlag, int playTime, const std::string& result);
    ~CRecordResist() override;
    // Each returns 1 when its step is done, else 0; called once per frame.
    int CommentStep();
    int ButtonStep();
};

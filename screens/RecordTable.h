// CRecordTable: the ranking screen ("record"): five records to a page, a
// detail view per record, and sharing.
#pragma once

#include <array>

#include "kernel/GameObject.h"

class CButton;
class CDrawRecordTable;
class CRecordTweet;
class CRecordTable : public CGameObject {
public:
    static constexpr int kPerPage = 5;

    CRecordTable();
    ~CRecordTable() override;
    CRecordTable(const CRecordTable&) = delete;
    CRecordTable& operator=(const CRecordTable&) = delete;
    void Init() override;
    void Update() override;
    int page = 0;
    int mode = 0;  // 0 the list, 1 one record in detail

    int selected = -1;  // the record in detail, -1 in the list
    bool sharing = false;
    CDrawRecordTable* drawing = nullptr;
    CButton* backButton = nullptr;
    std::array<CButton*, kPerPage> recordButtons{};
    CButton* nextButton = nullptr;
    CButton* prevButton = nullptr;
    CButton* tweetButton = nullptr;
    CRecordTweet* share = nullptr;

private:
    void ListStep(int count);
    void DetailStep(int count);
};

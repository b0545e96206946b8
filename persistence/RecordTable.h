// CRecordTable: the ranking screen ("record"): five records to a page, a
// detail view per record, and sharing.
#pragma once

#include "kernel/GameObject.h"

class CRecordTable : public CGameObject {
public:
    CRecordTable();
    ~CRecordTable() override;
    void Init() override;
    void Update() override;
    int page = 0;
    int mode = 0;
};

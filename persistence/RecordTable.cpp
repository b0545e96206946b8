/*
 * Init and Update change nothing, so page and mode start at 0.
 */
#include "persistence/RecordTable.h"

CRecordTable::CRecordTable() = default;

CRecordTable::~CRecordTable() = default;

void CRecordTable::Init() {}

void CRecordTable::Update() {}

/*
 * Both steps report done on their first call, and the constructor keeps nothing.
 */
#include "persistence/RecordResist.h"

CRecordResist::CRecordResist(const CStatus&, const CMagicPool*, int, int, const std::string&) {}

CRecordResist::~CRecordResist() = default;

int CRecordResist::CommentStep() { return 1; }

int CRecordResist::ButtonStep() { return 1; }

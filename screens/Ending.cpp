#include "screens/Ending.h"

CEnding::CEnding(bool skippable) : skippable(skippable) {}

CEnding::~CEnding() = default;

void CEnding::Init() {}

void CEnding::Update() {}

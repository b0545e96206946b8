#include "screens/Systembar.h"

CSystembar::CSystembar(int mode) : mode(mode) {}

CSystembar::~CSystembar() = default;

void CSystembar::Update() {}

#include "screens/Title.h"

CTitle::CTitle(int, int startPhase) : phase(startPhase) {}

CTitle::~CTitle() = default;

void CTitle::Init() {}

void CTitle::Update() {}

#include "screens/Option.h"

COption::COption() = default;

COption::~COption() = default;

void COption::Init() {}

void COption::Update() {}

void COption::Finalize() {}

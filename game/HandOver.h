// The one switch over the screens: makes the screen a hand-over names and
// adds it under its task name and priority.
#pragma once

#include "screens/HandOver.h"

void OpenScreen(const Successor& next);

// The game in a browser page: the browser calls each frame, and nothing
// may wait. Built only for the page.
#pragma once

#include <functional>

#include "game/Startup.h"

// Starts the session and hands the frames to the browser; returns at once.
// When the session ends, finish gets its code and gives the exit status,
// which the page is told.
void RunInPage(const RunOptions& options, std::function<int(int code)> finish);

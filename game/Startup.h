// The top of the game: the start-up of the main task list, the exit
// sequence, the frame loop and the reset of every piece of game state.
#pragma once

#include <functional>
#include <string>

// Fills the main task list for a new session. False when the typeface
// cannot be registered (nothing set up; the text for the player's message
// box in *failure when given).
bool StartMainTaskList(std::string* failure = nullptr);

// Empties both lists and writes every save file; run once the exit flag is
// set. False when a file could not be written.
bool RunExitSequence();

// Empties both lists and the registry and puts every process-wide object
// back to its first state, without touching any file.
void ResetGameState();

// One shown frame: one game frame, or while the battle runs at a faster
// speed up to that many, the last one drawn; before each, the click keeper
// watches the hand. Returns the exit flag.
int RunFrameGroup();

struct RunOptions {
    long frameLimit = 0;                 // > 0: end after that many frames, like closing the window
    std::function<void()> onFirstFrame;  // called once the first frame is presented
    // Called before every frame with its number (0 first), after the kit's
    // messages; returning false ends the loop like closing the window.
    std::function<bool(long frame)> onFrame;
    // Called once the main task list has started (a developer's tower, a test's set-up).
    std::function<void()> onStarted;
};

// The exit code of a session whose exit could not write every save file
// (saves refused because another copy holds the folder do not count).
constexpr int kExitWritesFailed = 3;

// The loop's three steps, for hosts that call each frame themselves (the
// browser's): the start (0, or GameMain's code for a start that failed),
// one pass of the loop (the kit's messages and one frame group; false once
// the session is over, frames counting the frames run) and the end (the
// exit code).
int StartGame(const RunOptions& options);
bool GameFrame(const RunOptions& options, long& frames);
int EndGame();

// The whole program on the current kit: returns the process exit code
// (0, 1 when the typeface is missing, kExitWritesFailed, -1 when the kit
// cannot start).
int GameMain(const RunOptions& options = {});

// The beginner towers' files and the reading of their number lines, shared
// by the set-up and the select screen.
#pragma once

#include <array>
#include <string>

// Towers above it have no files.
constexpr int kLastBeginnerStage = 50;

// The files of beginner tower n, in its folder by tens ("1-10", "11-20", ...);
// empty for numbers outside 1..50.
std::string BeginnerStagePath(int n);
std::string BeginnerSignPath(int n);

// atoi of a text: optional blanks and sign, then leading digits; anything
// else gives 0. Held to the int range instead of overflowing.
int ParseLeadingInt(const std::string& text);

// The values of a stage's number line: at most 10 cells split at ",",
// missing ones 0.
std::array<int, 10> ParseStageNumbers(const std::string& line);

// What may reach the terminal of bytes from outside the program (file
// contents, paths, names typed by a user): control bytes and bytes that are
// not UTF-8 show as '?', so that a line stays one line and no escape
// sequence reaches the terminal.
#pragma once

#include <string>
#include <string_view>

std::string Printable(std::string_view bytes);

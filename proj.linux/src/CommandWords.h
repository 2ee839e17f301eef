// A command's arguments text split into words by the shell's quoting rules, without any expansion.
#pragma once

#include <string>
#include <vector>

// Blanks (space, tab, new line) separate words; '...' keeps everything inside as it is; "..." keeps
// everything but \" \\ \$ \` and a backslashed new line (which goes); outside quotes a backslash keeps the
// next character. $, `, ~, * and the like are plain characters: nothing is expanded and nothing runs. False,
// with the reason in `error`, for an unclosed quote or a final lone backslash.
bool splitCommandWords(const std::string& text, std::vector<std::string>& words, std::string& error);

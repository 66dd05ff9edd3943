#pragma once

#include <string>
#include <vector>

// UTF-16 to UTF-8. An absent text, an empty text and invalid UTF-16 (a lone surrogate) give an
// empty text.
std::string WideToUtf8(const wchar_t *text);

// The arguments of `commandLine` after the program's name, each in UTF-8 (an invalid one empty in
// its place); none when the line cannot be split.
std::vector<std::string> CommandLineArguments(const wchar_t *commandLine);

// The arguments this process was started with, after the program's name.
std::vector<std::string> GetEntryPointArguments();

/*
 * Turns the process's UTF-16 command line into UTF-8 arguments without the program name, keeping
 * the place of an argument that cannot be converted.
 */
#include "entry_point_arguments.h"

#include <windows.h>

#include <shellapi.h>

std::string WideToUtf8(const wchar_t *text)
{
    if (text == nullptr || *text == L'\0')
        return {};
    // With -1 the size counts the terminating zero; 0 means the text is not valid UTF-16.
    const int size = ::WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, text, -1, nullptr, 0, nullptr, nullptr);
    if (size <= 1)
        return {};
    // For "ab" size is 3: the string holds 2 characters, and the second call writes its zero onto
    // the string's own terminator.
    std::string utf8(static_cast<size_t>(size - 1), '\0');
    ::WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, text, -1, utf8.data(), size, nullptr, nullptr);
    return utf8;
}

std::vector<std::string> CommandLineArguments(const wchar_t *commandLine)
{
    int count = 0;
    wchar_t **arguments = ::CommandLineToArgvW(commandLine, &count);
    if (arguments == nullptr)
        return {};
    std::vector<std::string> utf8;
    // Index 0 is the program's name.
    for (int i = 1; i < count; ++i)
        utf8.push_back(WideToUtf8(arguments[i]));
    ::LocalFree(arguments);
    return utf8;
}

std::vector<std::string> GetEntryPointArguments()
{
    return CommandLineArguments(::GetCommandLineW());
}

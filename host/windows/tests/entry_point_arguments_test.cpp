/*
 * Checks the conversion of wide text to UTF-8 and the splitting of a command line into UTF-8
 * arguments, both with unpaired surrogates as invalid input.
 */
#include "entry_point_arguments.h"

#include <gtest/gtest.h>

namespace {

TEST(WideToUtf8, ConvertsValidTextAndGivesEmptyForNoneOrInvalid)
{
    // A high surrogate with no low one after it makes the whole text give empty, its valid letters
    // included.
    const wchar_t loneSurrogate[] = {L'a', 0xD800, L'b', 0};
    EXPECT_EQ(WideToUtf8(nullptr), "");
    EXPECT_EQ(WideToUtf8(L""), "");
    EXPECT_EQ(WideToUtf8(L"\u017dlu\u0165ou\u010dk\u00fd k\u016f\u0148"), "Žluťoučký kůň");
    EXPECT_EQ(WideToUtf8(loneSurrogate), "");
}

TEST(EntryPointArguments, FollowTheProgramNameInOrderWithAnInvalidOneEmptyInItsPlace)
{
    std::wstring line = L"C:\\Ordova\\tovrik.exe alpha \"two words\" ";
    line += wchar_t(0xDC00); // a lone low surrogate
    line += L" \u010de\u0161tina";
    EXPECT_EQ(CommandLineArguments(line.c_str()), (std::vector<std::string>{"alpha", "two words", "", "čeština"}));
    EXPECT_TRUE(CommandLineArguments(L"tovrik.exe").empty());
}

} // namespace

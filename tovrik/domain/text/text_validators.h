#pragma once

#include <QString>

#include <optional>

namespace tovrik {

// Checks of single text fields of the generic text-entry sheet.
namespace TextValidators {

// True when the text is empty after trimming white space at both ends.
bool isEmpty(const QString &text);

// The value of a finite decimal number (optional sign, decimal point and exponent, blanks around
// it allowed), or none for anything else: hexadecimal forms, "NaN", "infinity", values too large
// for a double, a decimal comma, blanks only.
std::optional<double> parseDecimalNumber(const QString &text);

// True for the empty text; otherwise true only for a finite decimal number not below 1.
bool isValidPositiveNumber(const QString &text);

} // namespace TextValidators

} // namespace tovrik

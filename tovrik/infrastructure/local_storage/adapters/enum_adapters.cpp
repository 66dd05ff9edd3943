/*
 * Maps verification presets to their stored bytes and back by scanning one shared table, so both
 * directions stay in agreement.
 */
#include "tovrik/infrastructure/local_storage/adapters/enum_adapters.h"

#include <array>
#include <utility>

namespace tovrik {

namespace {

using P = VerificationFilterPreset;

// Bytes already stored depend on these pairs, so renumbering a row changes what old data means.
// With a repeated byte, the earlier row wins on reading.
constexpr std::array<std::pair<P, quint8>, 12> kVerificationBytes{{
    {P::none, 0},
    {P::unverified, 1},
    {P::verifiedLast3Months, 2},
    {P::verifiedLast6Months, 3},
    {P::verifiedLastYear, 4},
    {P::notVerifiedLast3Months, 5},
    {P::notVerifiedLast6Months, 6},
    {P::notVerifiedLastYear, 7},
    {P::custom, 8},
    {P::verifiedToday, 9},
    {P::verifiedThisWeek, 10},
    {P::verifiedThisMonth, 11},
}};

} // namespace

quint8 EnumBytes<VerificationFilterPreset>::toByte(VerificationFilterPreset member)
{
    for (const auto &[preset, byte] : kVerificationBytes) {
        if (preset == member)
            return byte;
    }
    // A member without a row is stored as 0 and therefore reads back as none.
    return 0;
}

VerificationFilterPreset EnumBytes<VerificationFilterPreset>::fromByte(quint8 byte)
{
    for (const auto &[preset, stored] : kVerificationBytes) {
        if (stored == byte)
            return preset;
    }
    // Bytes outside the table, such as 12, become none instead of failing.
    return P::none;
}

} // namespace tovrik

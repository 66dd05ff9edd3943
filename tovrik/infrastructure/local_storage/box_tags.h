#pragma once

#include <QtGlobal>

namespace tovrik::box_tags {

// The store's tags of value kinds. Tags from kFirstTypeTag on carry an application type id
// (tag = kFirstTypeTag + type id).
inline constexpr quint8 kNull = 0;
inline constexpr quint8 kFlag = 1;
inline constexpr quint8 kInteger = 2;
inline constexpr quint8 kNumber = 3;
inline constexpr quint8 kText = 4;
inline constexpr quint8 kDateTime = 5;
inline constexpr quint8 kTextList = 6;
inline constexpr quint8 kValueList = 7;
inline constexpr quint8 kTextSet = 8;
inline constexpr quint8 kTextIntMap = 9;
inline constexpr quint8 kFirstTypeTag = 32;

} // namespace tovrik::box_tags

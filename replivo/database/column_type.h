#pragma once

#include <QString>

namespace replivo {

// The stored type of a schema column: booleans and counts are integers, everything else text.
enum class ColumnType { text, integer };

// "TEXT" or "INTEGER".
inline QString sqlType(ColumnType type)
{
    return type == ColumnType::integer ? QStringLiteral("INTEGER") : QStringLiteral("TEXT");
}

} // namespace replivo

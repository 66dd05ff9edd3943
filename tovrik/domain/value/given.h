#pragma once

#include <concepts>
#include <optional>
#include <utility>

namespace tovrik {

// One argument of a record's copyWith: either left out (the default, keeping the old value) or
// given. For an optional field T is std::optional<U>, so "given as none" (std::nullopt) stays
// distinct from "left out":
//   item.copyWith({.description = std::nullopt});   // clears the description
//   item.copyWith({.name = QStringLiteral("Box")}); // keeps the description
template <typename T>
class Given {
public:
    Given() = default;

    template <typename U>
        requires std::constructible_from<T, U &&>
    Given(U &&value) : m_value(std::in_place, std::forward<U>(value))
    {
    }

    bool isGiven() const { return m_value.has_value(); }

    // The given value, or `old` when left out.
    T orKeep(const T &old) const { return m_value ? *m_value : old; }

private:
    std::optional<T> m_value;
};

} // namespace tovrik

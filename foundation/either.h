#pragma once

#include "foundation/checks.h"
#include "foundation/unit.h"

#include <type_traits>
#include <utility>
#include <variant>

namespace foundation {

template <typename L>
struct LeftValue {
    L value;
};
template <typename R>
struct RightValue {
    R value;
};

// Wraps a failure (Left) or a value (Right) so that either converts implicitly:
//   Either<ErrorPtr, int> e = Left(error);   Either<ErrorPtr, int> v = Right(3);
template <typename L>
LeftValue<std::decay_t<L>> Left(L &&value) { return {std::forward<L>(value)}; }
template <typename R>
RightValue<std::decay_t<R>> Right(R &&value) { return {std::forward<R>(value)}; }
inline RightValue<Unit> Right() { return {unit}; }

// A failure of type L or a value of type R. Fallible operations answer one instead of throwing.
template <typename L, typename R>
class Either {
public:
    using LeftType = L;
    using RightType = R;

    template <typename U, typename = std::enable_if_t<std::is_convertible_v<U, L>>>
    Either(LeftValue<U> l) : m_value(std::in_place_index<0>, L(std::move(l.value))) {}
    template <typename U, typename = std::enable_if_t<std::is_convertible_v<U, R>>>
    Either(RightValue<U> r) : m_value(std::in_place_index<1>, R(std::move(r.value))) {}

    static Either left(L value) { return Either(LeftValue<L>{std::move(value)}); }
    static Either right(R value) { return Either(RightValue<R>{std::move(value)}); }

    bool isLeft() const { return m_value.index() == 0; }
    bool isRight() const { return m_value.index() == 1; }

    const L &left() const
    {
        ORDOVA_ASSERT(isLeft(), "Either::left of a value");
        return std::get<0>(m_value);
    }
    const R &right() const
    {
        ORDOVA_ASSERT(isRight(), "Either::right of a failure");
        return std::get<1>(m_value);
    }
    L &left()
    {
        ORDOVA_ASSERT(isLeft(), "Either::left of a value");
        return std::get<0>(m_value);
    }
    R &right()
    {
        ORDOVA_ASSERT(isRight(), "Either::right of a failure");
        return std::get<1>(m_value);
    }

    // The value, or `fallback` for a failure.
    R getOrElse(R fallback) const { return isRight() ? right() : std::move(fallback); }

    template <typename FL, typename FR>
    auto fold(FL &&onLeft, FR &&onRight) const
    {
        return isLeft() ? std::forward<FL>(onLeft)(left()) : std::forward<FR>(onRight)(right());
    }

    // Maps the value, passing a failure on.
    template <typename F, typename U = std::invoke_result_t<F, const R &>>
    Either<L, U> map(F &&f) const
    {
        if (isLeft())
            return Either<L, U>::left(left());
        return Either<L, U>::right(std::forward<F>(f)(right()));
    }

    // Maps the failure, passing a value on.
    template <typename F, typename M = std::invoke_result_t<F, const L &>>
    Either<M, R> mapLeft(F &&f) const
    {
        if (isLeft())
            return Either<M, R>::left(std::forward<F>(f)(left()));
        return Either<M, R>::right(right());
    }

    // Chains a further fallible step on the value.
    template <typename F, typename E = std::invoke_result_t<F, const R &>>
    E flatMap(F &&f) const
    {
        static_assert(std::is_same_v<typename E::LeftType, L>, "flatMap keeps the failure type");
        if (isLeft())
            return E::left(left());
        return std::forward<F>(f)(right());
    }

    friend bool operator==(const Either &a, const Either &b) { return a.m_value == b.m_value; }

private:
    std::variant<L, R> m_value;
};

} // namespace foundation

// Early return in a function that answers an Either: evaluates `expression` (an Either whose
// failure converts to the function's), answers its failure at once, or else declares
// `declaration` with its value:
//   ORDOVA_TRY(const Json json, parseJson(bytes));
//   ORDOVA_TRY(ChangeValue change, ChangeValue::fromJson(value));
#define ORDOVA_TRY(declaration, expression) ORDOVA_TRY_WITH(declaration, expression, ORDOVA_TRY_NAME(__LINE__))
#define ORDOVA_TRY_NAME(line) ORDOVA_TRY_JOIN(ordovaTried, line)
#define ORDOVA_TRY_JOIN(a, b) a##b
#define ORDOVA_TRY_WITH(declaration, expression, tried)                                                                \
    auto tried = (expression);                                                                                         \
    if (tried.isLeft())                                                                                                \
        return ::foundation::Left(std::move(tried.left()));                                                            \
    declaration = std::move(tried.right())

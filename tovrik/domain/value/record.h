#pragma once

#include "tovrik/domain/value/json_form.h"
#include "tovrik/domain/value/text_form.h"
#include "tovrik/domain/value/value_hash.h"

#include <array>
#include <functional>
#include <cstddef>
#include <tuple>
#include <utility>

namespace tovrik {

// The value conventions of domain records, written once. A record is an aggregate whose public
// fields are set when it is built (designated initialisers name every field) and never changed
// afterwards; changed values are made with copyWith. Each record declares, in declaration order:
//
//   static constexpr const char *typeName = "Item";
//   static constexpr std::array<const char *, N> fieldNames{"id", "name", ...};
//   auto fields() const { return std::tie(id, name, ...); }
//   friend bool operator==(const Item &, const Item &) = default;
//
// and gets from here its text form "Item(id: …, name: …)", its JSON object keyed by the field
// names in order, and a hash consistent with its equality.
template <typename R>
concept DomainRecord = requires(const R &r) {
    R::typeName;
    R::fieldNames;
    r.fields();
};

namespace detail {

template <typename R>
constexpr void checkFieldCount()
{
    static_assert(std::tuple_size_v<decltype(std::declval<const R &>().fields())> == R::fieldNames.size(),
                  "fieldNames and fields() must list the same fields");
}

} // namespace detail

template <DomainRecord R>
QString recordText(const R &record)
{
    detail::checkFieldCount<R>();
    TextForm form(R::typeName);
    std::apply(
        [&form](const auto &...values) {
            std::size_t i = 0;
            (form.field(R::fieldNames[i++], values), ...);
        },
        record.fields());
    return form.str();
}

template <DomainRecord R>
Json recordJson(const R &record)
{
    detail::checkFieldCount<R>();
    JsonForm form;
    std::apply(
        [&form](const auto &...values) {
            std::size_t i = 0;
            (form.field(R::fieldNames[i++], values), ...);
        },
        record.fields());
    return form.json();
}

template <DomainRecord R>
std::size_t recordHashOf(const R &record, std::size_t seed)
{
    return std::apply([&](const auto &...values) { return recordHash(R::typeName, seed, values...); },
                      record.fields());
}

} // namespace tovrik

// Records also hash through std::hash, so that std::optional<Record> and standard containers can
// key on them (provider families keyed by an optional filter, for example).
template <tovrik::DomainRecord R>
struct std::hash<R> {
    std::size_t operator()(const R &record) const noexcept { return tovrik::recordHashOf(record, 0); }
};

// Inside a record's definition: its text form and its hash.
#define TOVRIK_RECORD(Record)                                                                     \
    QString toString() const { return ::tovrik::recordText(*this); }                              \
    friend std::size_t qHash(const Record &record, std::size_t seed = 0)                          \
    {                                                                                             \
        return ::tovrik::recordHashOf(record, seed);                                              \
    }

// Inside a record's definition, for records that have a JSON form.
#define TOVRIK_RECORD_JSON() \
    ::tovrik::Json toJson() const { return ::tovrik::recordJson(*this); }

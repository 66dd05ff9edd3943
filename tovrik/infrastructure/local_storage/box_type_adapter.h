#pragma once

#include <QHashFunctions>

#include <any>
#include <typeindex>
#include <typeinfo>

namespace tovrik {

class BoxReader;
class BoxWriter;

// Encodes and decodes the values of one application type for the box store, under a numeric
// type id. Adapters are stateless: two adapters of the same class are equal.
class BoxTypeAdapter {
public:
    virtual ~BoxTypeAdapter() = default;

    virtual int typeId() const = 0;
    // The C++ type of the values this adapter handles.
    virtual std::type_index valueType() const = 0;
    // Decodes one value from the reader's current position.
    virtual std::any readAny(BoxReader &reader) const = 0;
    // Appends the value's frame at the writer's current position.
    virtual void writeAny(BoxWriter &writer, const std::any &value) const = 0;

    friend bool operator==(const BoxTypeAdapter &a, const BoxTypeAdapter &b) { return typeid(a) == typeid(b); }
    // A hidden friend, so that it does not hide the other qHash overloads from code in this namespace.
    friend size_t qHash(const BoxTypeAdapter &adapter, size_t seed = 0) { return ::qHash(adapter.typeId(), seed); }
};

// The typed side of an adapter for values of T.
template <typename T>
class TypeAdapter : public BoxTypeAdapter {
public:
    virtual T read(BoxReader &reader) const = 0;
    virtual void write(BoxWriter &writer, const T &value) const = 0;

    std::type_index valueType() const final { return typeid(T); }
    std::any readAny(BoxReader &reader) const final { return std::any(read(reader)); }
    void writeAny(BoxWriter &writer, const std::any &value) const final { write(writer, std::any_cast<const T &>(value)); }
};

} // namespace tovrik

#pragma once

#include "foundation/checks.h"

#include <QHashFunctions>
#include <QtGlobal>
#include <QString>

#include <concepts>
#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

namespace foundation {

struct ProviderMeta;

// A provider or a family named as a dependency. It is named by address and read only when a
// nested scope asks for it: providers are constants defined in several source files, whose order
// of initialisation is not fixed, so the one named may not be constructed yet when the one naming
// it is. A dependency must outlive the providers that name it.
class ProviderDependency {
public:
    template <typename P>
        requires requires(const P &p) { { p.meta() } -> std::convertible_to<std::shared_ptr<const ProviderMeta>>; }
    ProviderDependency(const P &provider)
        : m_provider(&provider), m_read([](const void *p) -> const ProviderMeta * {
              return static_cast<const P *>(p)->meta().get();
          })
    {
    }

    const ProviderMeta &meta() const
    {
        const ProviderMeta *meta = m_read(m_provider);
        ORDOVA_ASSERT(meta, "ProviderDependency: the provider named as a dependency was never initialised");
        return *meta;
    }

private:
    const void *m_provider;
    const ProviderMeta *(*m_read)(const void *);
};

// What one provider (or one family, shared by all its members) is: its name for the observer and
// logs, whether it stays alive while nothing watches it, and the providers it declares to depend
// on. Declaring a dependency matters only for nested scopes: a child scope builds a provider itself
// when the provider, or anything it declares (transitively), is overridden in that scope. So every
// provider a build watches is declared, directly or through a provider declared; builds with
// checks (ORDOVA_CHECKS) stop at a watch that is not. An override's recipe (a fixed value, a fake,
// a demo) is built where it is overridden and is not held to the declarations.
struct ProviderMeta {
    QString name;
    bool keepAlive = false;
    std::vector<ProviderDependency> dependencies;
};

namespace detail {

// A family argument with value equality and a hash.
class ArgumentBox {
public:
    virtual ~ArgumentBox() = default;
    virtual bool equals(const ArgumentBox &other) const = 0;
    virtual std::size_t hash() const = 0;
};

template <typename Arg>
class TypedArgument final : public ArgumentBox {
public:
    explicit TypedArgument(Arg value) : value(std::move(value)) {}

    bool equals(const ArgumentBox &other) const override
    {
        // Both belong to one family, so they hold the same argument type.
        return value == static_cast<const TypedArgument &>(other).value;
    }

    std::size_t hash() const override
    {
        if constexpr (requires(const Arg &a) { qHash(a); })
            return static_cast<std::size_t>(qHash(value));
        else
            return std::hash<Arg>{}(value);
    }

    const Arg value;
};

} // namespace detail

// The identity of a provider: its meta and, for a member of a family, the argument (compared by
// value, so equal arguments name one provider).
struct ProviderKey {
    std::shared_ptr<const ProviderMeta> meta;
    std::shared_ptr<const detail::ArgumentBox> argument;

    bool operator==(const ProviderKey &other) const
    {
        if (meta != other.meta)
            return false;
        if (argument == other.argument)
            return true;
        return argument && other.argument && argument->equals(*other.argument);
    }
};

struct ProviderKeyHash {
    std::size_t operator()(const ProviderKey &key) const
    {
        std::size_t h = std::hash<const void *>{}(key.meta.get());
        if (key.argument)
            h ^= key.argument->hash() + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
        return h;
    }
};

struct ProviderOptions {
    // Kept while nothing watches it (otherwise released once unwatched).
    bool keepAlive = false;
    // The providers this one watches, each here or among the dependencies of one here (see ProviderMeta).
    std::vector<ProviderDependency> dependencies = {};
};

inline std::shared_ptr<const ProviderMeta> makeProviderMeta(QString name, const ProviderOptions &options)
{
    auto meta = std::make_shared<ProviderMeta>();
    meta->name = std::move(name);
    meta->keepAlive = options.keepAlive;
    meta->dependencies = options.dependencies;
    return meta;
}

} // namespace foundation

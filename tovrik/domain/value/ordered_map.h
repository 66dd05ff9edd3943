#pragma once

#include <QHash>
#include <QList>

#include <initializer_list>
#include <utility>

namespace tovrik {

// A map that keeps its keys in the order they were first added (JSON objects and text forms follow
// it). Equality compares equal key sets with equal values, whatever the order.
template <typename K, typename V>
class OrderedMap {
public:
    OrderedMap() = default;
    OrderedMap(std::initializer_list<std::pair<K, V>> entries)
    {
        for (const auto &[key, value] : entries)
            insert(key, value);
    }

    // Sets the value of a key; a new key goes to the end, a known key keeps its place.
    void insert(const K &key, const V &value)
    {
        if (!m_values.contains(key))
            m_keys.append(key);
        m_values.insert(key, value);
    }
    void remove(const K &key)
    {
        if (m_values.remove(key))
            m_keys.removeOne(key);
    }
    bool contains(const K &key) const { return m_values.contains(key); }
    V value(const K &key, const V &fallback = V()) const { return m_values.value(key, fallback); }
    qsizetype size() const { return m_keys.size(); }
    bool isEmpty() const { return m_keys.isEmpty(); }

    // The keys in insertion order.
    const QList<K> &keys() const { return m_keys; }

    // Calls f(key, value) for every entry in insertion order.
    template <typename F>
    void forEach(F &&f) const
    {
        for (const K &key : m_keys)
            f(key, m_values[key]);
    }

    friend bool operator==(const OrderedMap &a, const OrderedMap &b) { return a.m_values == b.m_values; }

private:
    QList<K> m_keys;
    QHash<K, V> m_values;
};

} // namespace tovrik

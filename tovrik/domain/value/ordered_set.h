#pragma once

#include <QList>
#include <QSet>

#include <initializer_list>

namespace tovrik {

// A set that remembers the order in which its members were first added, so that its JSON and text
// forms are stable. Equality compares members only (order does not count).
template <typename T>
class OrderedSet {
public:
    OrderedSet() = default;
    OrderedSet(std::initializer_list<T> members)
    {
        for (const T &member : members)
            insert(member);
    }
    template <typename Range>
    static OrderedSet fromRange(const Range &range)
    {
        OrderedSet set;
        for (const auto &member : range)
            set.insert(member);
        return set;
    }

    // Adds a member at the end; a member already present keeps its place.
    void insert(const T &member)
    {
        if (!m_index.contains(member)) {
            m_index.insert(member);
            m_order.append(member);
        }
    }
    void remove(const T &member)
    {
        if (m_index.remove(member))
            m_order.removeOne(member);
    }
    bool contains(const T &member) const { return m_index.contains(member); }
    qsizetype size() const { return m_order.size(); }
    bool isEmpty() const { return m_order.isEmpty(); }

    // The members in insertion order.
    const QList<T> &values() const { return m_order; }
    auto begin() const { return m_order.cbegin(); }
    auto end() const { return m_order.cend(); }

    friend bool operator==(const OrderedSet &a, const OrderedSet &b) { return a.m_index == b.m_index; }

private:
    QList<T> m_order;
    QSet<T> m_index;
};

} // namespace tovrik

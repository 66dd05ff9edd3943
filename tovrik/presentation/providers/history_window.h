#pragma once

#include "foundation/providers/notifier.h"

#include <optional>

namespace tovrik {

// How far an open history has been read: the number of pages of `query` (its filters, without a
// limit). Any other query reads its first page.
template <typename Query>
struct HistoryWindowState {
    static constexpr int pageSize = 50;

    std::optional<Query> query{};
    int pages = 1;

    // The limit to read `filters` with.
    int limitFor(const Query &filters) const { return (query == filters ? pages : 1) * pageSize; }
    friend bool operator==(const HistoryWindowState &, const HistoryWindowState &) = default;
};

// A history list reads its newest page first and one page more each time it nears its end. The
// subclass's build watches what starts it again from the first page (its filters).
template <typename Query>
class HistoryWindow : public foundation::Notifier<HistoryWindowState<Query>> {
public:
    static constexpr int pageSize = HistoryWindowState<Query>::pageSize;

    // One page more of `filters` than its list shows now.
    void showMore(const Query &filters) { this->setState({filters, this->state().limitFor(filters) / pageSize + 1}); }
};

} // namespace tovrik

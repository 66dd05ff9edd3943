#pragma once

#include "tovrik/domain/changelog/changelog_stretch.h"
#include "tovrik/domain/changelog/changelog_with_related_data.h"

#include "foundation/providers/async_value.h"

#include <QList>

#include <any>
#include <functional>
#include <memory>
#include <optional>

class QWidget;

namespace tovrik {

// A history list read page by page, newest first (the organisation and the item history): its
// virtualised cards, and what it keeps across the rebuilds of its page for one set of filters.
// Copies share one memory; a page builder holds one for the life of the page.
class PagedHistoryList {
public:
    using History = QList<ChangelogWithRelatedData>;

    // The estimated height of a card not built yet.
    static constexpr int estimatedCardHeight = 200;
    static constexpr int cardGap = 16;
    // The cards of the first page fade up, staggered, when a list first shows; cards further down,
    // and cards built again after scrolling away, appear at once.
    static constexpr int animatedCards = 10;
    // The next page is read when one of the last this many cards is built.
    static constexpr int pageAheadCards = 10;

    // Whether a list for new filters fades its first cards up again or shows them at once.
    enum class NewFilters { fadeUpAgain, showAtOnce };

    explicit PagedHistoryList(NewFilters newFilters = NewFilters::fadeUpAgain);

    // At the start of each build of the page `view`. A list for other filters than the last build's
    // starts afresh at the top; one built again for the same filters (a change arriving, a further
    // page read) stands where the old one stood.
    template <typename Filters>
    void beginBuild(QWidget *view, const Filters &filters) const
    {
        const auto *last = std::any_cast<Filters>(&lastFilters());
        const bool same = last && *last == filters;
        if (!same)
            lastFilters() = filters;
        settle(view, same);
    }
    // The pages of a history read so far, as one list.
    struct Pages {
        foundation::AsyncValue<History> history;  // loading while a page is read, failed when one failed
        bool mayHaveMore = false;                  // the newest page read filled its limit
    };
    // `pages` (newest first, the last read to `limit`), each read by `watch`.
    template <typename Query, typename Watch>
    static Pages read(const QList<Query> &pages, int limit, Watch watch)
    {
        QList<foundation::AsyncValue<History>> read;
        for (const Query &page : pages)
            read.append(watch(page));
        return joined(read, limit);
    }
    // The list to show: the one read, else (while a longer one is read) the one shown last; none
    // before the first list of these filters.
    std::optional<History> shown(const foundation::AsyncValue<History> &read) const;
    // The cards of `entries`, only those near the view built. When one of the last cards of a list
    // that `mayHaveMore` is built, `readMore` runs with the last entry, once per last entry, after
    // the list has placed its rows (its answer builds the page again). In another organisation's
    // history the cards know that organisation (`otherOrganizationId`, ChangelogCard).
    QWidget *cards(const History &entries, bool mayHaveMore, std::function<void(const ChangelogKey &)> readMore,
                   std::optional<QString> otherOrganizationId = std::nullopt) const;

private:
    struct Memory;

    static Pages joined(const QList<foundation::AsyncValue<History>> &pages, int limit);

    void settle(QWidget *view, bool sameFilters) const;
    std::any &lastFilters() const;

    std::shared_ptr<Memory> m_memory;
};

} // namespace tovrik

#pragma once

#include "tovrik/domain/changelog/changelog_stretch.h"

#include "foundation/providers/notifier.h"

#include <QList>

#include <optional>

namespace tovrik {

// How far an open history has been read: the last entry of each page of `query` (its filters,
// without a limit or stretch) read so far, but the newest page's. Any other query reads its first
// page.
template <typename Query>
struct HistoryWindowState {
    static constexpr int pageSize = 50;

    std::optional<Query> query{};
    QList<ChangelogKey> pageEnds{};

    // The reads of the pages of `filters`, newest first: the first page by a limit; each next
    // page by keyset, after the end of the page before it. Every page but the newest holds the
    // stretch down to its end, so an entry arriving later joins the page it falls in.
    QList<Query> pagesOf(const Query &filters) const
    {
        const QList<ChangelogKey> ends = query == filters ? pageEnds : QList<ChangelogKey>{};
        QList<Query> pages;
        for (qsizetype page = 0; page <= ends.size(); ++page) {
            Query read = filters;
            if (page > 0)
                read.stretch.after = ends.at(page - 1);
            if (page < ends.size())
                read.stretch.through = ends.at(page);
            else
                read.limit = pageSize;
            pages.append(read);
        }
        return pages;
    }
    friend bool operator==(const HistoryWindowState &, const HistoryWindowState &) = default;
};

// A history list reads its newest page first and one page more each time it nears its end. The
// subclass's build watches what starts it again from the first page (its filters).
template <typename Query>
class HistoryWindow : public foundation::Notifier<HistoryWindowState<Query>> {
public:
    static constexpr int pageSize = HistoryWindowState<Query>::pageSize;

    // The page of `filters` after `lastShown`, the last entry of its list.
    void showMore(const Query &filters, const ChangelogKey &lastShown)
    {
        HistoryWindowState<Query> next = this->state();
        if (next.query != filters)
            next = {filters, {}};
        if (next.pageEnds.contains(lastShown))
            return;
        next.pageEnds.append(lastShown);
        this->setState(next);
    }
};

} // namespace tovrik

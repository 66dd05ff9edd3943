#include "tovrik/presentation/components/history/paged_history_list.h"

#include "tovrik/presentation/components/history/changelog_card.h"

#include "tovrik_ui/animation/c_entry_wrapper.h"
#include "tovrik_ui/modal_sheet/lazy_column.h"

#include <QAbstractScrollArea>
#include <QEvent>
#include <QHash>
#include <QPointer>
#include <QScrollBar>
#include <QSet>
#include <QTimer>

namespace tovrik {

using namespace tovrik_ui;

// What the list of one set of filters keeps across its rebuilds: which cards of the first page
// have played their entry, the list shown last (shown on while a longer one is read), the last
// entry a further page was asked after, and the heights the cards took, so that a list built again
// places its rows where they stood.
struct PagedHistoryList::Memory {
    PagedHistoryList::NewFilters newFilters;
    std::any filters{};
    QSet<int> played{};
    std::optional<History> shown{};
    std::optional<QString> askedAfter{};
    QHash<QString, std::pair<int, int>> heights{};  // entry id: width, height
    std::optional<int> scrollTo{};                  // the position to put back after a rebuild
};

namespace {

// Keeps the height of a built card in the list's memory.
class PagedHistoryHeightMemo : public QObject {
public:
    PagedHistoryHeightMemo(QWidget *row, QString entryId, std::function<void(const QString &, QSize)> keep)
        : QObject(row), m_entryId(std::move(entryId)), m_keep(std::move(keep))
    {
        row->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Resize)
            m_keep(m_entryId, static_cast<QWidget *>(watched)->size());
        return false;
    }

private:
    QString m_entryId;
    std::function<void(const QString &, QSize)> m_keep;
};

// Puts the scrolling position back once the content is high enough for it (a few passes at most);
// `done` runs when it is back.
void restorePagedHistoryScroll(const QPointer<QScrollBar> &bar, int value, const std::function<void()> &done, int passes)
{
    QTimer::singleShot(0, bar, [bar, value, done, passes] {
        if (!bar)
            return;
        if (bar->maximum() < value && passes > 0)
            return restorePagedHistoryScroll(bar, value, done, passes - 1);
        bar->setValue(value);
        done();
    });
}

} // namespace

PagedHistoryList::PagedHistoryList(NewFilters newFilters) : m_memory(std::make_shared<Memory>(Memory{.newFilters = newFilters})) {}

std::any &PagedHistoryList::lastFilters() const { return m_memory->filters; }

void PagedHistoryList::settle(QWidget *view, bool sameFilters) const
{
    Memory &memory = *m_memory;
    if (!sameFilters) {
        // New filters start at the top; their first cards fade up again unless the page says that
        // only its first list does.
        QSet<int> played;
        if (memory.newFilters == NewFilters::showAtOnce && (memory.shown || !memory.played.isEmpty()))
            for (int index = 0; index < animatedCards; ++index)
                played.insert(index);
        memory = Memory{.newFilters = memory.newFilters, .filters = std::move(memory.filters), .played = std::move(played)};
        return;
    }
    // While the new content is laid out the scrolling view shrinks for a moment, so its position is
    // put back once the content is high enough again.
    QAbstractScrollArea *area = nullptr;
    for (QWidget *w = view ? view->parentWidget() : nullptr; w && !area; w = w->parentWidget())
        area = qobject_cast<QAbstractScrollArea *>(w);
    if (!area)
        return;
    const int value = memory.scrollTo.value_or(area->verticalScrollBar()->value());
    if (value == 0)
        return;
    memory.scrollTo = value;
    restorePagedHistoryScroll(area->verticalScrollBar(), value, [kept = std::weak_ptr<Memory>(m_memory), value] {
        if (const auto memory = kept.lock(); memory && memory->scrollTo == value)
            memory->scrollTo.reset();
    }, 8);
}

PagedHistoryList::Pages PagedHistoryList::joined(const QList<foundation::AsyncValue<History>> &pages, int limit)
{
    History entries;
    for (const foundation::AsyncValue<History> &page : pages) {
        if (page.hasError())
            return {foundation::AsyncValue<History>::error(page.failure())};
        if (!page.hasValue())
            return {foundation::AsyncValue<History>::loading()};
        entries.append(page.requireValue());
    }
    return {foundation::AsyncValue<History>::data(std::move(entries)), pages.last().requireValue().size() >= limit};
}

std::optional<PagedHistoryList::History> PagedHistoryList::shown(const foundation::AsyncValue<History> &read) const
{
    if (read.hasValue())
        m_memory->shown = read.requireValue();
    return m_memory->shown;
}

QWidget *PagedHistoryList::cards(const History &entries, bool mayHaveMore, std::function<void(const ChangelogKey &)> readMore,
                                 std::optional<QString> otherOrganizationId) const
{
    const std::shared_ptr<Memory> memory = m_memory;
    auto *list = new LazyColumn(
        int(entries.size()),
        [entries, memory, mayHaveMore, readMore, otherOrganizationId](int index) -> QWidget * {
            if (mayHaveMore && index >= entries.size() - pageAheadCards && memory->askedAfter != entries.last().changelog.id) {
                memory->askedAfter = entries.last().changelog.id;
                QTimer::singleShot(0, [readMore, last = ChangelogKey::of(entries.last().changelog)] { readMore(last); });
            }
            QWidget *row = ChangelogCard::forEntry(entries.at(index), otherOrganizationId);
            if (index < animatedCards && !memory->played.contains(index)) {
                memory->played.insert(index);
                row = CEntryWrapper::staggered(row, index);
            }
            new PagedHistoryHeightMemo(row, entries.at(index).changelog.id, [weak = std::weak_ptr<Memory>(memory)](const QString &id, QSize size) {
                if (const auto kept = weak.lock())
                    kept->heights.insert(id, {size.width(), size.height()});
            });
            return row;
        },
        [entries, memory](int index, int width) {
            const auto known = memory->heights.constFind(entries.at(index).changelog.id);
            return known != memory->heights.cend() && known->first == width ? known->second : estimatedCardHeight;
        },
        cardGap);
    list->setObjectName(QStringLiteral("historyCards"));
    return list;
}

} // namespace tovrik

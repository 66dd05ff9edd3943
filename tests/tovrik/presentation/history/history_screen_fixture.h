/*
 * Builds changelog entries and a screen test base that feeds them to the history widgets through
 * overridden providers. A test calls useHistory before it mounts a widget; the history providers
 * then answer from subjects held by the test object, cut to the requested page by pageOf. Page
 * requests that reach these overrides are recorded, so a test can check which filters a screen
 * asked for even where the answer ignores them. The lookup helpers then search the host and its
 * window for sheets, buttons and pages, and give null or an empty string when the widget isn't
 * there.
 */
#pragma once

#include "tovrik/application/use_cases/changelog/changelog_use_case_providers.h"
#include "tovrik/application/facades/feedback_providers.h"
#include "tovrik/core/timing_providers.h"
#include "tovrik/presentation/components/history/changelog_card.h"
#include "tovrik/presentation/components/history/changelog_values.h"
#include "tovrik/presentation/components/history/simple_change_list.h"
#include "tovrik/presentation/dialogs/sheets/actions/organization_history_sheet_action.h"
#include "tovrik/presentation/providers/organization_history_filter.h"

#include "support/platform/fake_platform_services.h"
#include "support/screen/screen_test.h"
#include "tovrik/presentation/screen_register.h"
#include "tovrik/presentation/app_texts.h"

#include "tovrik_ui/components/buttons/c_filter_dropdown_button.h"
#include "tovrik_ui/modal_sheet/paged_modal_sheet.h"
#include "tovrik_ui/modal_sheet/sheet_page_view.h"
#include "tovrik_ui/utils/text_span_view.h"

#include "foundation/fake_clock.h"
#include "foundation/stream_controller.h"

#include <QAccessible>
#include <QVBoxLayout>

#include <QTest>

namespace historytest {

using namespace tovrik;
using foundation::DateTime;

// A side without a value is std::nullopt, not an empty string: creation entries here pass no old
// value and deletion entries no new one.
inline ChangeValue hcv(std::optional<QString> oldValue, std::optional<QString> newValue) { return ChangeValue{std::move(oldValue), std::move(newValue)}; }

inline Label historyLabel(const QString &id, LabelType type, const QString &name)
{
    return Label{.id = id, .type = type, .iconBackgroundColor = QString(), .name = name, .parentId = std::nullopt,
                 .organizationId = QString(), .createdAt = {}, .updatedAt = {}};
}

// Ids must be unique within one list, because pageOf finds an entry by its id and stops at the
// first match.
inline ChangelogWithRelatedData historyEntry(const QString &id, ChangeData data, ChangelogModificationType type = ChangelogModificationType::update,
                                      ChangelogElementType element = ChangelogElementType::item)
{
    // One fixed moment for all entries, so their order comes from their place in the list and not
    // from their time.
    const DateTime at = DateTime::fromUtcParts(2026, 3, 14, 8, 0);
    return ChangelogWithRelatedData{.changelog = Changelog{.id = id, .data = std::move(data), .elementType = element, .elementId = "x",
                                                           .modificationType = type, .userId = std::nullopt, .userName = std::nullopt,
                                                           .organizationId = QString(), .createdAt = at, .updatedAt = at}};
}

inline QString resolvedText(const std::optional<tovrik_ui::UiText> &text, const tovrik_ui::TextTable &texts = testsupport::appTexts())
{
    return text ? text->resolve(texts) : QStringLiteral("<none>");
}

// The stretch of `list` a page of `query` reads, to its limit. The fakes' lists stand in their
// history's order, so a key is found by the place of its entry.
template <typename Query>
QList<ChangelogWithRelatedData> pageOf(const QList<ChangelogWithRelatedData> &list, const Query &query)
{
    // Gives the position just behind the entry with this id, so the entry at index 2 yields 3. An
    // id that isn't in the list yields 0.
    const auto end = [&list](const ChangelogKey &key) {
        for (qsizetype i = 0; i < list.size(); ++i)
            if (list.at(i).changelog.id == key.id)
                return i + 1;
        return qsizetype(0);
    };
    // The `after` entry itself is left out, while the `through` entry is included. An unknown
    // `after` key starts at the head of the list; an unknown `through` key gives an empty stretch.
    const qsizetype from = query.stretch.after ? end(*query.stretch.after) : 0;
    const qsizetype to = query.stretch.through ? end(*query.stretch.through) : list.size();
    // With entries a, b, c, d, after = a gives from = 1 and through = c gives to = 3, so mid(1, 2)
    // returns b and c. The max matters when the keys are in reverse order, as mid() reads a length
    // of -1 as "to the end".
    const auto stretch = list.mid(from, std::max<qsizetype>(0, to - from));
    // The limit is applied to the stretch, so it counts from the first entry behind `after`, not
    // from the head of the list.
    return query.limit ? stretch.mid(0, *query.limit) : stretch;
}

// A base class instead of a member, so that the register is built before ScreenTest and destroyed
// after it.
struct HistoryRegisterHolder {
    testsupport::ScreenRegister reg;
};

// The order of the bases matters: C++ constructs them from left to right and destroys them in
// reverse, which keeps `reg` alive for the whole life of ScreenTest.
class HistoryScreensTest : protected HistoryRegisterHolder, public testsupport::ScreenTest {
protected:
    // Call it once the flags are set and before mounting. The overrides capture `this` and read
    // the subjects when a provider is asked, so a list added later goes through the same paging.
    void useHistory(QList<ChangelogWithRelatedData> organisation, QList<ChangelogWithRelatedData> item = {},
                    std::vector<foundation::ProviderOverride> extra = {})
    {
        auto overrides = reg.overrides();
        overrides.insert(overrides.end(), extra.begin(), extra.end());
        overrides.push_back(audioPlayerProvider.overrideWithValue(std::make_shared<platformfakes::FakeAudioPlayer>()));
        overrides.push_back(vibrationServiceProvider.overrideWithValue(std::make_shared<platformfakes::FakeVibrationService>()));
        overrides.push_back(clockProvider.overrideWithValue(std::static_pointer_cast<foundation::Clock>(clock)));
        overrides.push_back(timersProvider.overrideWithValue(std::static_pointer_cast<foundation::Timers>(timers)));
        organisationEntries.add(organisation);
        // Only the stretch and the limit shape the answer; type, date and item filters are not
        // applied to the list. Tests check those through `queries`.
        overrides.push_back(watchOrganizationChangelogCallProvider.overrideWith(
            [this](foundation::Ref &, const OrganizationChangelogQuery &query) {
                queries.append(query);
                // The choice between held and ready pages is made at each request. The query is
                // captured by value because the mapping runs again for lists that arrive after
                // this call has returned.
                return (holdPages ? heldPages.stream() : organisationEntries.stream()).map([query](const QList<ChangelogWithRelatedData> &list) {
                    return pageOf(list, query);
                });
            }));
        // The count is the size of the whole list, whatever the query filters. `counts` rises per
        // request, not per list emitted.
        overrides.push_back(watchOrganizationChangelogCountProvider.overrideWith([this](foundation::Ref &, const OrganizationChangelogQuery &) {
            ++counts;
            return organisationEntries.stream().map([](const QList<ChangelogWithRelatedData> &list) { return int(list.size()); });
        }));
        itemEntries.add(item);
        // Read here and not later, so changing the flag after useHistory has no effect. When it is
        // set, no item override is added on top of the register's own.
        if (!itemHistoryFromRegister)
            overrides.push_back(watchItemChangelogPageProvider.overrideWith([this](foundation::Ref &, const ItemChangelogQuery &query) {
                itemQueries.append(query);
                // Filtering comes before paging, so the limit counts only entries that pass the
                // filter, and a key whose entry is filtered out is treated as not found.
                return itemEntries.stream().map([query](const QList<ChangelogWithRelatedData> &list) {
                    return pageOf(filterChangelogs(list, query.filter), query);
                });
            }));
        overrideProviders(std::move(overrides));
        setTexts(testsupport::appTexts());
    }
    void TearDown() override { reg.drain(); }

    tovrik_ui::PagedModalSheet *openSheet() { return host().findChild<tovrik_ui::PagedModalSheet *>(); }
    // Reads the name a screen reader would get. A missing button gives an empty string, so the
    // comparison in the test fails instead of a null pointer being followed.
    QString buttonText(const char *name)
    {
        auto *button = host().window()->findChild<tovrik_ui::CFilterDropdownButton *>(QString::fromLatin1(name));
        if (!button)
            return {};
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(button);
        return accessible ? accessible->text(QAccessible::Name) : QString();
    }

    // The newest open sheet (restores open a second one over the history).
    tovrik_ui::PagedModalSheet *topSheet()
    {
        // findChildren lists siblings in child order, where a widget added or raised later stands
        // further back, hence last().
        const auto sheets = host().window()->findChildren<tovrik_ui::PagedModalSheet *>();
        return sheets.isEmpty() ? nullptr : sheets.last();
    }
    QString topPageId()
    {
        tovrik_ui::PagedModalSheet *sheet = topSheet();
        // The last id belongs to the page on top of the stack. A page without an id reads as an
        // empty string, the same as no open sheet.
        return sheet ? sheet->pageIds().last().value_or(QString()) : QString();
    }
    // The widget named `name` on the top page of the newest sheet.
    template <typename T = QWidget>
    T *onTop(const QString &name)
    {
        tovrik_ui::PagedModalSheet *sheet = topSheet();
        // Searching only the current page view avoids hits on widgets of the same name on pages
        // underneath.
        return sheet ? sheet->currentPageView()->findChild<T *>(name) : nullptr;
    }
    // The wait after the click gives page and sheet transitions time to finish before the next
    // lookup.
    void tapOn(QWidget *widget, int settleMs = 600)
    {
        // A failed ASSERT leaves only this helper; the calling test runs on without the click.
        ASSERT_NE(widget, nullptr);
        QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
        advance(settleMs);
    }
    // Counts records whose message equals `line` exactly; a message that merely contains it
    // doesn't count.
    int logged(const QString &line)
    {
        int n = 0;
        for (const auto &record : reg.settings.logger->history())
            n += record.message == line ? 1 : 0;
        return n;
    }
    const OrganizationHistoryFilterState filterState() { return container().read(organizationHistoryFilterProvider); }

    QList<OrganizationChangelogQuery> queries;
    QList<ItemChangelogQuery> itemQueries;
    // Set before useHistory: the item history reads the register's change table through the real
    // use case, not `itemEntries`.
    bool itemHistoryFromRegister = false;
    // One item's entries, newest first; a new list reaches the open item history.
    foundation::ValueSubject<QList<ChangelogWithRelatedData>> itemEntries;
    // The organisation's entries, newest first; a new list reaches the open history.
    foundation::ValueSubject<QList<ChangelogWithRelatedData>> organisationEntries;
    // Set before useHistory: the organisation history's pages come only when the test adds them here.
    bool holdPages = false;
    foundation::StreamController<QList<ChangelogWithRelatedData>> heldPages{{}, true};
    // How often the organisation history's count was asked for.
    int counts = 0;
};

// The order is part of the contract: a test takes the first three entries and expects the
// creation, the move and the printing.
inline QList<ChangelogWithRelatedData> oneOfEachCategory()
{
    using M = ChangelogModificationType;
    auto created = historyEntry("c", {{"name", hcv(std::nullopt, "Drill")}, {"count", hcv(std::nullopt, "3")}}, M::create);
    created.itemName = "Drill";
    // Only the new location gets a label, so the old one stands for a place that can no longer be
    // resolved to a name.
    auto moved = historyEntry("m", {{"locationId", hcv("gone-location", "shed")}});
    moved.itemName = "Drill", moved.newLocation = historyLabel("shed", LabelType::location, "Shed");
    // The printed items are the keys of a JSON object, so this entry covers two items.
    auto printing = historyEntry("p", {{"totalLabels", hcv(std::nullopt, "4")}, {"labelSize", hcv(std::nullopt, "50x30")},
                                       {"printedItems", hcv(std::nullopt, "{\"a\":1,\"b\":1}")}}, M::printing);
    auto label = historyEntry("l", {{"name", hcv(std::nullopt, "Red")}, {"type", hcv(std::nullopt, "tag")}, {"iconCode", hcv(std::nullopt, "57344")},
                                    {"iconBackgroundColor", hcv(std::nullopt, "#ffcd4266")}, {"parentId", hcv(std::nullopt, std::nullopt)}},
                              M::create, ChangelogElementType::label);
    label.labelName = "Red";
    // A deletion carries its data in the old values, and its tags therefore in oldTags.
    auto deleted = historyEntry("d", {{"name", hcv("Saw", std::nullopt)}, {"count", hcv("2", std::nullopt)},
                                      {"expirationDate", hcv("2025-03-05T00:00:00.000", std::nullopt)}, {"labelIds", hcv("[red]", std::nullopt)}},
                                M::delete_);
    deleted.oldTags = QList<Label>{historyLabel("red", LabelType::tag, "Red")};
    deleted.changelog.userName = "Ann";
    return {created, moved, printing, label, deleted};
}

} // namespace historytest

/*
 * Common ground for the item sheet tests: it seeds a local database, replaces value pages, sound,
 * vibration, sheet type and timers through provider overrides, and offers helpers to tap, wait and
 * read results back. A tapped row asks the fake pages for a value page, which records the request
 * and keeps the confirm callback; the test calls that callback and then looks at rows, changelog,
 * log or flash bars. The overrides are gathered once in SetUp, so a derived class has to make its
 * changes to them in its constructor.
 */
#pragma once

#include "tovrik/presentation/dialogs/sheets/open_sheets.h"

#include "../../../screen_register.h"

#include "support/platform/fake_platform_services.h"
#include "support/screen/screen_test.h"

#include "tovrik/application/facades/feedback_providers.h"
#include "tovrik/core/timing_providers.h"
#include "tovrik/application/use_cases/labels/label_use_case_providers.h"
#include "tovrik/domain/changelog/changelog.h"
#include "tovrik/i18n/app_locale.h"
#include "tovrik/i18n/translations.h"
#include "tovrik/presentation/dialogs/sheets/pages/edit/item_value_pages.h"
#include "tovrik/presentation/dialogs/sheets/sheet_presentation_providers.h"
#include "tovrik/presentation/dialogs/sheets/utils/sheet_feedback.h"
#include "tovrik/presentation/app/app_failure_presenter.h"
#include "tovrik_ui/screen/failure_presenter.h"
#include "tovrik_ui/components/feedback/c_flash_bar.h"
#include "tovrik_ui/modal_sheet/paged_modal_sheet.h"
#include "tovrik_ui/modal_sheet/sheet_page_view.h"
#include "tovrik_ui/modal_sheet_pages/easy_sliver_sheet_page.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

namespace itemsheets {

using namespace tovrik;
using namespace tovrik_ui;

// Waits until the texts of the language are built, so the result can go straight to setTexts.
inline TextTable textsOf(AppLocale::Value language)
{
    return TextTable::of(testsupport::await(AppLocale(language).build()), AppLocale(language).languageCode());
}

// A value page that only shows its kind; the test answers it through the callback it kept.
class FakeValuePage final : public SheetPageI {
public:
    FakeValuePage(const ItemValuePages::Placement &placement, QString kind)
        : SheetPageI(placement.colorScheme, placement.canBack, placement.onClose), m_kind(std::move(kind))
    {
    }
    PagedSheetPage build(foundation::ProviderContainer &) const override
    {
        // The kind doubles as header text and page id, which is how a test recognises the page.
        // Header and kind are copied into the builder so that it does not reach back into this
        // object, which may be gone by then.
        return EasySliverSheetPage([](ViewRef &) { return QList<QWidget *>{new QWidget}; },
                                   [header = header(), kind = m_kind](ViewRef &) { return header.build(kind); }, {.id = m_kind});
    }

private:
    QString m_kind;
};

// The value and label pages, recording what they were asked and keeping their confirm callbacks.
class FakeValuePages final : public ItemValuePages {
public:
    PagePtr labels(const Placement &p, const LabelSelectionRequest &request, const QStringList &initialIds,
                   std::function<void(const QStringList &)> onConfirm, const std::optional<QStringList> &contextNames) const override
    {
        // The three lists grow together, so one index describes the same request in each of them.
        labelRequests.append(request);
        labelInitialIds.append(initialIds);
        labelContextNames.append(contextNames);
        // Overwritten by each request, so the callback answers the latest label page. It stays
        // callable after that page has left, which lets a test confirm twice.
        confirmLabels = std::move(onConfirm);
        return std::make_unique<FakeValuePage>(p, QStringLiteral("fake_labels"));
    }
    // Only the initial date and the callback are recorded; the remaining arguments are ignored.
    PagePtr expirationDate(const Placement &p, const std::optional<foundation::DateTime> &initial, const QString &,
                           bool, std::function<void(const std::optional<foundation::DateTime> &)> onConfirm) const override
    {
        dateInitial = initial;
        confirmDate = std::move(onConfirm);
        return std::make_unique<FakeValuePage>(p, QStringLiteral("fake_date"));
    }
    PagePtr count(const Placement &p, const CountRequest &request, const QString &, const UiText &, std::function<void(qint64)> onConfirm) const override
    {
        countCurrent = request.current;
        confirmCount = std::move(onConfirm);
        return std::make_unique<FakeValuePage>(p, QStringLiteral("fake_count"));
    }
    PagePtr text(const Placement &p, const TextEditRequest &request, std::function<void(const QString &)> onConfirm) const override
    {
        // A missing initial value becomes a null string, which compares equal to an empty one, so
        // a test cannot tell the two apart here.
        textInitial = request.initialValue.value_or(QString());
        confirmText = std::move(onConfirm);
        return std::make_unique<FakeValuePage>(p, QStringLiteral("fake_text"));
    }

    // The page methods are const in the interface, so everything they record has to be mutable.
    mutable QList<LabelSelectionRequest> labelRequests;
    mutable QList<QStringList> labelInitialIds;
    mutable QList<std::optional<QStringList>> labelContextNames;
    // Empty until a label page has been requested; calling it before that throws
    // std::bad_function_call.
    mutable std::function<void(const QStringList &)> confirmLabels;
    mutable std::optional<foundation::DateTime> dateInitial;
    mutable std::function<void(const std::optional<foundation::DateTime> &)> confirmDate;
    // Stays at -1 until a count page is requested.
    mutable qint64 countCurrent = -1;
    mutable std::function<void(qint64)> confirmCount;
    mutable QString textInitial;
    mutable std::function<void(const QString &)> confirmText;
};

// The shell's width rule: below 768 a bottom sheet, from 768 a dialog, from 1024 a side sheet.
inline ModalSheetType typeByWidth(QWidget *context)
{
    // The window's width decides, not that of the widget passed in: 420 gives a bottom sheet, and
    // 1023 is still a dialog.
    const int w = context->window()->width();
    return w < 768 ? ModalSheetType::bottomSheet : w < 1024 ? ModalSheetType::dialog : ModalSheetType::sideSheet;
}

// Made before the screen fixture and gone after it, so the register outlives the container.
struct WithRegister {
    // Bases are built in the order listed and destroyed in reverse, so this one must stay first in
    // ItemSheetsTest. As a plain member the register would be destroyed before the screen base.
    testsupport::ScreenRegister reg;
};

// A local register with a shed, a garage, a tool type and two tags, and a few items; the sheets
// write through the real use cases, and the flash bars of the root view show in the test window.
class ItemSheetsTest : protected WithRegister, public testsupport::ScreenTest {
protected:
    void SetUp() override
    {
        const QString label = "INSERT INTO labels (id, type, iconCode, iconBackgroundColor, name, parentId, organizationId, createdAt, updatedAt) "
                              "VALUES (?, ?, 0, '#ff000000', ?, NULL, '', ?, ?)";
        for (const auto &[id, type, name] : std::initializer_list<std::tuple<const char *, const char *, const char *>>{
                 {"shed", "location", "Shed"}, {"garage", "location", "Garage"}, {"tools", "type", "Tools"}, {"red", "tag", "Red"}, {"blue", "tag", "Blue"}})
            reg.sql(label, {id, type, name, t0, t0});
        // The two items differ in what the cases need: the drill is shared, has a location and
        // gets a tag, while the saw is independent and has neither. The drill is also the newer
        // one.
        addItem("drill", "Drill", 3, "shared", "shed", "2026-01-03T00:00:00.000Z");
        addItem("saw", "Saw", 1, "independent", "", "2026-01-02T00:00:00.000Z");
        reg.sql("INSERT INTO items_labels (id, itemId, labelId, organizationId, createdAt, updatedAt) VALUES ('l1', 'drill', 'red', '', ?, ?)", {t0, t0});
        auto overrides = reg.overrides();
        // Read here only, so a test that wants the real pages has to clear the flag before SetUp
        // runs.
        if (fakePages)
            overrides.push_back(itemValuePagesProvider.overrideWithValue(pages));
        overrides.push_back(audioPlayerProvider.overrideWithValue(audio));
        overrides.push_back(vibrationServiceProvider.overrideWithValue(vibration));
        overrides.push_back(adaptiveModalTypeProvider.overrideWithValue(typeByWidth));
        overrides.push_back(timersProvider.overrideWithValue(timers));
        // Passed as a function, so host() is looked up when the view is needed and not while this
        // list is built.
        overrides.push_back(rootFeedbackViewProvider.overrideWithValue(RootFeedbackView([this]() -> QWidget * { return &host(); })));
        vibration->vibrator = true;
        // The extra overrides are moved out, so the vector's entries are spent after this loop.
        for (auto &extra : extraOverrides)
            overrides.push_back(std::move(extra));
        overrideProviders(std::move(overrides));
        setTexts(textsOf(AppLocale::en));
        host().setMargins(0);
    }

    void TearDown() override { reg.drain(); }

    void addItem(const QString &id, const QString &name, int count, const QString &instances, const QString &location, const QString &created)
    {
        // An empty location is stored as NULL through NULLIF. The visible item id comes from the
        // name, so "Box 1" gets "BOX 1-1", and both timestamps start out equal.
        reg.sql("INSERT INTO items (id, name, count, instancesType, itemId, locationId, organizationId, createdAt, updatedAt) "
                "VALUES (?, ?, ?, ?, ?, NULLIF(?, ''), '', ?, ?)",
                {id, name, count, instances, name.toUpper() + "-1", location, created, created});
    }

    // Returns false on timeout. It processes events but does not move the fake clock, so a
    // condition that depends on timers has to call advance() itself; the condition runs repeatedly
    // and must tolerate that.
    bool waitFor(const std::function<bool()> &condition, int ms = 10000) { return testsupport::processEventsUntil(condition, ms); }

    QList<PagedModalSheet *> sheets()
    {
        return sheettest::openSheets(host());
    }
    PagedModalSheet *sheet()
    {
        // The last open sheet counts as the current one. With none open the result is null, so
        // check it before dereferencing where a sheet may have closed.
        const auto open = sheets();
        return open.isEmpty() ? nullptr : open.last();
    }
    QStringList pageIds() { return sheettest::pageIdsOf(sheet()); }
    template <typename W>
    W *onTop(const QString &name = {})
    {
        return sheettest::onTopOf<W>(sheet(), name);
    }
    void tap(QWidget *widget)
    {
        // A null widget fails the test here, so callers can pass a findChild result unchecked.
        ASSERT_NE(widget, nullptr);
        QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
        settle();
    }

    // One column of a stored item (as text; null as an empty optional).
    std::optional<QString> stored(const QString &id, const QString &column)
    {
        // A column name cannot be bound as a parameter, so it is pasted into the statement, while
        // the id is bound. A missing row and a NULL column both come back as an empty optional.
        const auto rows = testsupport::await(reg.database->getAll(QStringLiteral("SELECT %1 AS v FROM items WHERE id = ?").arg(column), {id}));
        if (rows.isEmpty() || rows.first()["v"].isNull())
            return std::nullopt;
        return rows.first()["v"].toString();
    }
    QStringList tagIds(const QString &itemId) { return reg.tagIds(itemId); }
    // The fields of each update entry recorded for the item, oldest first.
    QList<QStringList> updateEntries(const QString &itemId)
    {
        const auto rows = testsupport::await(reg.database->getAll(
            QStringLiteral("SELECT data FROM changelog WHERE elementId = ? AND modificationType = 'update' ORDER BY createdAt"), {itemId}));
        QList<QStringList> entries;
        for (const auto &row : rows)
            {
            const auto data = decodeChangeData(row["data"].toString());
            // An entry that cannot be decoded stays in the list under a marker, so the number of
            // entries remains right and the comparison shows what went wrong.
            entries << (data.isRight() ? data.right().keys() : QStringList{QStringLiteral("undecodable")});
        }
        return entries;
    }
    // Matches by prefix over the whole log history, so a result of 1 also proves that the line was
    // not logged a second time.
    int logged(const QString &prefix)
    {
        int n = 0;
        for (const auto &record : reg.settings.logger->history())
            n += record.message.startsWith(prefix) ? 1 : 0;
        return n;
    }
    QStringList flashBars()
    {
        QStringList shown;
        for (CFlashBar *bar : host().window()->findChildren<CFlashBar *>())
            shown << (bar->titleText().isEmpty() ? bar->contentText() : bar->titleText()); // the headline
        return shown;
    }
    // Makes every write of the items (or of their tag links) fail in the database.
    void breakTable(const QString &table, const QString &operation)
    {
        // SQLite accepts BEFORE triggers on real tables only, not on views, so the underlying
        // table has to be named. The trigger name includes the operation, which lets one table be
        // broken for both UPDATE and INSERT; repeating the same pair would fail because the name
        // exists.
        reg.sql(QStringLiteral("CREATE TRIGGER broken_%1_%2 BEFORE %2 ON %1 BEGIN SELECT RAISE(ABORT, 'disk I/O error'); END").arg(table, operation));
    }

    const QString t0 = QStringLiteral("2026-01-01T00:00:00.000Z");
    std::vector<foundation::ProviderOverride> extraOverrides;
    // Off: the application's own value pages.
    bool fakePages = true;
    // Shared with the provider override, so the test reads the same object that the sheets call.
    std::shared_ptr<FakeValuePages> pages = std::make_shared<FakeValuePages>();
    std::shared_ptr<platformfakes::FakeAudioPlayer> audio = std::make_shared<platformfakes::FakeAudioPlayer>();
    std::shared_ptr<platformfakes::FakeVibrationService> vibration = std::make_shared<platformfakes::FakeVibrationService>();
    // Failures are shown as the application shows them.
    ScopedFailurePresenter presenter{appFailurePresenter(nullptr)};
};

} // namespace itemsheets

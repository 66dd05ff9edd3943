/*
 * Gives the label sheet tests a database with known labels, a host to open sheets over, and
 * helpers to drive and read the sheet on top. SetUp() stores the labels, then replaces the
 * providers for sound, vibration, sheet type and focus wrapping, and then sets English texts. The
 * helpers look the sheet up anew on each call, so they follow pages and sheets as these come and
 * go. Those that tap also advance the time, so that the effects can be checked right after.
 */
#pragma once

#include "tovrik/presentation/dialogs/sheets/open_sheets.h"
#include "../../../screen_register.h"

#include "support/platform/fake_platform_services.h"
#include "support/screen/screen_test.h"

#include "tovrik/application/facades/feedback_providers.h"
#include "tovrik/i18n/app_locale.h"
#include "tovrik/i18n/translations.h"
#include "tovrik/presentation/dialogs/sheets/sheet_presentation_providers.h"
#include "tovrik_ui/components/feedback/c_flash_bar.h"
#include "tovrik_ui/components/tiles/c_icon_tile.h"
#include "tovrik_ui/modal_sheet/paged_modal_sheet.h"
#include "tovrik_ui/modal_sheet/sheet_page_view.h"

#include <QTest>

// Made before the screen fixture and gone after it, so the register outlives the container.
struct WithLabelRegister {
    testsupport::ScreenRegister reg;
};

// Label sheets over a local register holding three trees:
//   locations: House > (Kitchen > Shelf, Attic); garage; Lost (its parent "gone" is missing)
//   tags: Red, Blue, Green
class LabelSheetTest : protected WithLabelRegister, public testsupport::ScreenTest {
protected:
    void SetUp() override
    {
        addLabel("house", "location", "House");
        addLabel("kitchen", "location", "Kitchen", "house");
        addLabel("shelf", "location", "Shelf", "kitchen");
        addLabel("attic", "location", "Attic", "house");
        addLabel("garage", "location", "garage");
        addLabel("lost", "location", "Lost", "gone");
        addLabel("red", "tag", "Red");
        addLabel("blue", "tag", "Blue");
        addLabel("green", "tag", "Green");
        // The register's own overrides come first, and the fakes and sheet rules are added to the
        // same list, which is handed over once.
        auto overrides = reg.overrides();
        overrides.push_back(tovrik::audioPlayerProvider.overrideWithValue(audio));
        overrides.push_back(tovrik::vibrationServiceProvider.overrideWithValue(vibration));
        // The type follows the width of the whole window, not of the widget: 767 gives a bottom
        // sheet, 768 a dialog and 1024 a side sheet. The default screen() is 420 wide, so it gets
        // a bottom sheet.
        overrides.push_back(tovrik::adaptiveModalTypeProvider.overrideWithValue([](QWidget *context) {
            const int w = context->window()->width();
            return w < 768 ? tovrik_ui::ModalSheetType::bottomSheet
                           : w < 1024 ? tovrik_ui::ModalSheetType::dialog : tovrik_ui::ModalSheetType::sideSheet;
        }));
        // Handing the content back as it came leaves the page without a focus wrapper around it.
        overrides.push_back(tovrik::disableFocusPageWrapperProvider.overrideWithValue([](QWidget *content) { return content; }));
        overrideProviders(std::move(overrides));
        vibration->vibrator = true;
        // The tests compare titles and log lines in English, so the language is fixed here. A test
        // may switch it later with the same two calls.
        setTexts(texts(tovrik::AppLocale::en));
        host().setMargins(0);
    }

    static tovrik_ui::TextTable texts(tovrik::AppLocale::Value language)
    {
        return tovrik_ui::TextTable::of(testsupport::await(tovrik::AppLocale(language).build()), tovrik::AppLocale(language).languageCode());
    }

    // Without a parent an invalid QVariant is bound, which stores NULL and makes the label a root.
    void addLabel(const QString &id, const QString &type, const QString &name, const QVariant &parent = {})
    {
        // One fixed time serves as both created and updated, so the rows do not depend on the
        // clock.
        const QString t = QStringLiteral("2026-01-01T00:00:00.000Z");
        reg.sql("INSERT INTO labels (id, type, iconCode, iconBackgroundColor, name, parentId, organizationId, createdAt, updatedAt) "
                "VALUES (?, ?, 58032, '#ff5155d1', ?, ?, '', ?, ?)",
                {id, type, name, parent, t, t});
    }
    // The stored parent of a label ("" for none, "deleted" when the label is gone).
    QString parentOf(const QString &id)
    {
        const auto rows = testsupport::await(reg.database->getAll(QStringLiteral("SELECT parentId FROM labels WHERE id = ?"), {id}));
        // A missing row has to be told apart from a row whose parent is NULL, as the latter also
        // reads as an empty string.
        if (rows.isEmpty())
            return QStringLiteral("deleted");
        return rows.first()["parentId"].toString();
    }

    QWidget *screen(int width = 420, int height = 820) { return mount(new QWidget, width, height); }

    QList<tovrik_ui::PagedModalSheet *> sheets() { return sheettest::openSheets(host()); }
    tovrik_ui::PagedModalSheet *sheet()
    {
        const auto open = sheets();
        // The list runs from oldest to newest, so the last sheet is the one on top.
        return open.isEmpty() ? nullptr : open.last();
    }
    QString topPageId()
    {
        auto *s = sheet();
        // Gives an empty string both without a sheet and for a page that has no id.
        return s ? s->currentPage().id.value_or(QString()) : QString();
    }
    template <typename W>
    W *inTopPage(const QString &name = {})
    {
        // Needs an open sheet. Without a name the first view of type W is taken, and the result is
        // null when none matches.
        return sheet()->currentPageView()->template findChild<W *>(name);
    }
    // The rows of the top page's list as shown now, in order.
    QStringList rowTitles()
    {
        QStringList titles;
        for (auto *tile : sheet()->currentPageView()->findChildren<tovrik_ui::CIconTile *>())
            if (tile->objectName() != QLatin1String("parentRow"))
                titles << tile->title();
        return titles;
    }
    void tapRow(const QString &title)
    {
        // The rows come from the database thread: a page just opened may not show them yet.
        tovrik_ui::CIconTile *row = nullptr;
        // The tiles are looked up again on each try, since the list may be filled in between. If
        // several share the title, the last one is tapped.
        waitFor([&] {
            for (auto *tile : sheet()->currentPageView()->findChildren<tovrik_ui::CIconTile *>())
                if (tile->title() == title)
                    row = tile;
            return row != nullptr;
        });
        if (!row) {
            // This marks the test as failed but does not stop it: the caller goes on after the
            // return.
            ADD_FAILURE() << "no row " << title.toStdString();
            return;
        }
        QTest::mouseClick(row, Qt::LeftButton);
        advance(300);
    }
    void tap(QWidget *widget)
    {
        // The assertion leaves only this helper, before the click would reach a null widget.
        ASSERT_NE(widget, nullptr);
        QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
        advance(400);
    }
    bool waitFor(const std::function<bool()> &condition) { return testsupport::processEventsUntil(condition, 10000); }
    QStringList logLines()
    {
        QStringList lines;
        for (const auto &record : reg.settings.logger->history())
            lines << record.message;
        return lines;
    }
    // The whole line must match; a part of it is not enough.
    bool logged(const QString &line) { return logLines().contains(line); }
    QStringList flashBars()
    {
        QStringList shown;
        // The search starts at the window, so bars placed outside the host are found too.
        for (auto *bar : host().window()->findChildren<tovrik_ui::CFlashBar *>()) // a bar's headline
            shown << (bar->titleText().isEmpty() ? bar->contentText() : bar->titleText());
        return shown;
    }

    // The test shares ownership of both fakes with the overrides, so it can set them up and
    // inspect them while the sheets use them.
    std::shared_ptr<platformfakes::FakeAudioPlayer> audio = std::make_shared<platformfakes::FakeAudioPlayer>();
    std::shared_ptr<platformfakes::FakeVibrationService> vibration = std::make_shared<platformfakes::FakeVibrationService>();
};

/*
 * Gives the tests of filter sheets a ready surrounding: a World describes the data, start() turns
 * it into provider overrides and mounts a plain view, and openPage() shows a sheet over that view.
 * Afterwards sheets(), sheet() and onTop() find what is open, and infoLines() reads what was
 * logged. start() has to come first, since it creates the settings that the log is read from and
 * returns the view that sheets open over.
 */
#pragma once

#include "tovrik/presentation/dialogs/sheets/open_sheets.h"
#include "tovrik/presentation/stored_settings.h"

#include "tovrik/application/use_cases/changelog/changelog_use_case_providers.h"
#include "tovrik/application/use_cases/labels/label_use_case_providers.h"
#include "tovrik/application/use_cases/organizations/organization_use_case_providers.h"
#include "tovrik/core/timing_providers.h"
#include "tovrik/infrastructure/repositories/repository_providers.h"
#include "tovrik/presentation/dialogs/sheets/sheet_presentation_providers.h"
#include "tovrik_ui/modal_sheet/paged_modal_sheet.h"
#include "tovrik_ui/modal_sheet/sheet_page_view.h"

#include "support/event_loop.h"
#include "tovrik/i18n/app_locale.h"
#include "tovrik/i18n/translations.h"
#include "support/screen/screen_test.h"

#include <QVBoxLayout>

namespace filtertest {

using LabelsValue = foundation::AsyncValue<QList<tovrik::Label>>;
using MembersValue = foundation::AsyncValue<QList<tovrik::MemberUser>>;
using OrganizationValue = foundation::AsyncValue<std::optional<tovrik::Organization>>;
using UserIdsValue = foundation::AsyncValue<QStringList>;

// Sets only these three fields and leaves the rest at their defaults. `name` has no default, so
// each caller states whether the member has one.
inline tovrik::MemberUser member(const QString &userId, std::optional<QString> name, std::optional<QString> email = std::nullopt)
{
    tovrik::MemberUser m;
    m.userId = userId;
    m.name = std::move(name);
    m.email = std::move(email);
    return m;
}

// The application's table of `language` (Czech loaded first), as the root view places it.
inline tovrik_ui::TextTable texts(tovrik::AppLocale::Value language = tovrik::AppLocale::en)
{
    const tovrik::AppLocale locale(language);
    // Awaited first, so that the language is loaded when buildSync() is asked for its table right
    // away.
    testsupport::await(locale.build());
    return tovrik_ui::TextTable::of(locale.buildSync(), locale.languageCode());
}

// What lies around the sheets.
struct World {
    bool syncOn = false;
    bool organizationVerifies = false;
    MembersValue members = MembersValue::data({});
    UserIdsValue userIds = UserIdsValue::data({});
    QList<tovrik::Label> labels{};
};

// What the sheets read around them: the settings (sync flag, current organisation), the labels,
// members, the active organisation, the change history's user ids, a fixed clock and the shell's
// width rule. Sheets open over a plain view.
class FilterSheetTest : public testsupport::ScreenTest {
protected:
    QWidget *start(const World &world = World(), int width = 420, int height = 900)
    {
        tovrik::LocalSettings stored;
        stored.isSyncEnabled = world.syncOn;
        // The same id appears in the organisation and in the member and organisation overrides
        // below. These are keyed by id, so a different one here would leave a sheet asking for
        // data that nothing overrides.
        stored.currentOrganizationId = QStringLiteral("org");
        settings = std::make_unique<testsupport::StoredSettings>(stored);
        tovrik::Organization organization;
        organization.id = QStringLiteral("org");
        organization.doesVerification = world.organizationVerifies;
        auto overrides = settings->overrides();
        overrides.push_back(tovrik::clockProvider.overrideWithValue(std::static_pointer_cast<foundation::Clock>(clock)));
        overrides.push_back(tovrik::timersProvider.overrideWithValue(std::static_pointer_cast<foundation::Timers>(timers)));
        // Judged by the whole window, not by the widget that asks: 767 gives a bottom sheet, 768
        // to 1023 a dialog, 1024 and up a side sheet. The default width of 420 therefore opens
        // bottom sheets.
        overrides.push_back(tovrik::adaptiveModalTypeProvider.overrideWithValue([](QWidget *context) {
            const int w = context->window()->width();
            return w < 768 ? tovrik_ui::ModalSheetType::bottomSheet
                           : w < 1024 ? tovrik_ui::ModalSheetType::dialog : tovrik_ui::ModalSheetType::sideSheet;
        }));
        // Hands the content back as it is, so no wrapper comes between a page and the widgets a
        // test looks for.
        overrides.push_back(tovrik::disableFocusPageWrapperProvider.overrideWithValue([](QWidget *content) { return content; }));
        // Covers only the call without a filter; a call with a LabelsFilter is a different key and
        // does not get these labels.
        overrides.push_back(tovrik::watchLabelsCallProvider(std::optional<tovrik::LabelsFilter>()).overrideWithValue(LabelsValue::data(world.labels)));
        overrides.push_back(tovrik::currentOrganizationIdProvider.overrideWithValue(QStringLiteral("org")));
        overrides.push_back(tovrik::memberUsersStreamProvider(QStringLiteral("org")).overrideWithValue(world.members));
        overrides.push_back(tovrik::watchOrganizationCallProvider(QStringLiteral("org")).overrideWithValue(OrganizationValue::data(organization)));
        overrides.push_back(tovrik::watchDistinctUserIdsCallProvider.overrideWithValue(world.userIds));
        overrideProviders(overrides);
        setTexts(texts());
        host().setMargins(0);
        return mount(new QWidget, width, height);
    }

    // Opens a sheet over `view` whose only page `makePage` builds (with the sheet's close callback).
    template <typename MakePage>
    tovrik_ui::PagedModalSheet *openPage(QWidget *view, MakePage makePage)
    {
        // The builder captures a pointer to the fixture's container, not a reference to a local
        // that would end with this function.
        foundation::ProviderContainer *c = &container();
        auto *opened = tovrik_ui::PagedModalSheet::show(view, [c, makePage](QWidget *sheetContext) {
            // The callback can outlive the sheet. QPointer turns null when the widget is deleted,
            // so a late close does nothing. It finds the sheet through the context, because
            // `opened` has no value yet while the pages are being built.
            const QPointer<QWidget> context = sheetContext;
            const auto close = [context] {
                if (context)
                    if (auto *s = tovrik_ui::PagedModalSheet::of(context))
                        s->dismiss();
            };
            return QList<tovrik_ui::PagedSheetPage>{makePage(close).build(*c)};
        });
        // Moves time on before returning, so callers get the sheet after its opening and need no
        // wait of their own.
        advance(600);
        return opened;
    }

    QList<tovrik_ui::PagedModalSheet *> sheets() { return sheettest::openSheets(host()); }
    // The last in the list counts as the top one; null when nothing is open.
    tovrik_ui::PagedModalSheet *sheet()
    {
        const auto open = sheets();
        return open.isEmpty() ? nullptr : open.last();
    }
    // A view of the page on top of the open sheet.
    template <typename W>
    W *onTop(const QString &name = {})
    {
        // Searches only the current page of the top sheet, so a widget of the same name in a sheet
        // below or in the view is not found. Without a name the first W matches. Null when no
        // sheet is open or nothing fits.
        tovrik_ui::PagedModalSheet *s = sheet();
        return s ? s->currentPageView()->findChild<W *>(name) : nullptr;
    }
    // Messages in the order of the logger's history, with other levels left out. Needs start() to
    // have run, as `settings` is null before.
    QStringList infoLines() const
    {
        QStringList lines;
        for (const auto &record : settings->logger->history())
            if (record.level == foundation::LogLevel::info)
                lines.append(record.message);
        return lines;
    }

    // Kept as a member because the logger inside it is read after start() has returned; another
    // start() replaces it, log included.
    std::unique_ptr<testsupport::StoredSettings> settings;
};

} // namespace filtertest

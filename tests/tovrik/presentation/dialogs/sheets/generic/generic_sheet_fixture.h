/*
 * Opens sheets over a bare mounted view and lets a test look inside them. The constructor installs
 * the provider overrides, screen() mounts the view with English texts, and a test then opens a
 * sheet and advances the clock by openMs before searching it. sheet() picks the sheet that is not
 * closing, and find() builds on it. infoLines() reads back what went through the logger that the
 * constructor kept.
 */
#pragma once

#include "foundation/logging/log_level.h"
#include "foundation/logging/logger.h"
#include "foundation/logging/logger_settings.h"
#include "tovrik/core/timing_providers.h"
#include "tovrik/infrastructure/logging/logging_providers.h"
#include "tovrik/presentation/components/text_tables.h"
#include "tovrik/presentation/dialogs/sheets/sheet_frame_fixture.h"
#include "tovrik/presentation/providers/i18n_providers.h"
#include "tovrik_ui/modal_sheet/paged_modal_sheet.h"
#include "tovrik_ui/utils/text_span_view.h"

#include <QTest>

// Sheets opened from a plain view, over a quiet logger, the fake clock and English texts.
class GenericSheetTest : public testsupport::ScreenTest {
protected:
    static constexpr int openMs = 600, closeMs = 600;

    // `more` overrides come on top; with `givenLogger` they override the logger too.
    explicit GenericSheetTest(std::vector<foundation::ProviderOverride> more = {}, foundation::LoggerPtr givenLogger = nullptr)
    {
        std::vector<foundation::ProviderOverride> overrides{
            tovrik::clockProvider.overrideWithValue(std::shared_ptr<foundation::Clock>(clock)),
            tovrik::adaptiveModalTypeProvider.overrideWithValue(typeByWidth),
            tovrik::disableFocusPageWrapperProvider.overrideWithValue([](QWidget *content) -> QWidget * { return new FocusDropper(content); })};
        // A caller that passes its own logger gets neither the logger nor the locale override from
        // here, so `more` has to bring both if the sheets are to see them.
        if (givenLogger) {
            logger = std::move(givenLogger);
        } else {
            foundation::LoggerSettings quiet;
            quiet.useConsoleLogs = false;
            logger = std::make_shared<foundation::Logger>(quiet);
            overrides.push_back(tovrik::loggerProvider.overrideWithValue(logger));
            overrides.push_back(tovrik::currentLocaleProvider.overrideWithValue(tovrik::AppLocale(tovrik::AppLocale::en)));
        }
        // Appended last, so an entry in `more` follows the defaults for the same provider.
        overrides.insert(overrides.end(), more.begin(), more.end());
        overrideProviders(std::move(overrides));
    }

    QWidget *screen(int width = 420, int height = 760)
    {
        setTexts(table(tovrik::AppLocale::en));
        host().setMargins(0);
        return mount(new QWidget, width, height);
    }
    tovrik_ui::PagedModalSheet *sheet() const
    {
        // A sheet still playing its closing animation remains a child of the host, so it is
        // skipped; a null result means nothing is open or everything is on its way out.
        for (auto *open : const_cast<GenericSheetTest *>(this)->host().findChildren<tovrik_ui::PagedModalSheet *>())
            if (!open->isClosing())
                return open;
        return nullptr;
    }
    // The shown view named `name` of the open sheet (of the page on top: the pages below are hidden).
    template <typename W>
    W *find(const QString &name = {}) const
    {
        // Dereferences sheet() without a check, so call this only while a sheet is open; a missing
        // view gives null, a missing sheet does not.
        for (W *view : sheet()->findChildren<W *>(name))
            if (view->isVisible())
                return view;
        return nullptr;
    }
    QStringList infoLines() const
    {
        QStringList lines;
        for (const auto &record : logger->history())
            if (record.level == foundation::LogLevel::info)
                lines.append(record.message);
        return lines;
    }
    static void click(QWidget *widget) { QTest::mouseClick(widget, Qt::LeftButton); }

    foundation::LoggerPtr logger;
};

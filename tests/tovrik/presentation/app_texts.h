#pragma once

#include "tovrik/i18n/app_locale.h"
#include "tovrik/i18n/translations.h"
#include "tovrik/presentation/app/app_failure_presenter.h"
#include "tovrik_ui/screen/failure_presenter.h"
#include "tovrik_ui/texts/text_table.h"

namespace testsupport {

// The application's text table of `locale`, as the root view places it.
inline tovrik_ui::TextTable appTexts(tovrik::AppLocale::Value locale = tovrik::AppLocale::en)
{
    const tovrik::AppLocale appLocale(locale);
    return tovrik_ui::TextTable::of(appLocale.buildSync(), appLocale.languageCode());
}

// Screens' failures show as the application shows them: its presenter (here without a log).
inline const bool appFailurePresenterInstalled = (tovrik_ui::FailurePresenter::install(tovrik::appFailurePresenter(nullptr)), true);

} // namespace testsupport

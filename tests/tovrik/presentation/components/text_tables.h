#pragma once

#include "support/event_loop.h"

#include "tovrik/i18n/app_locale.h"
#include "tovrik/i18n/translations.h"

#include "tovrik_ui/texts/text_table.h"

// The application's table of `locale` as a tree shows it.
inline tovrik_ui::TextTable table(tovrik::AppLocale locale)
{
    testsupport::await(locale.build());
    return tovrik_ui::TextTable::of(locale.buildSync(), locale.languageCode());
}

/*
 * Checks how the language and the brightness of the interface follow from a stored setting and
 * from what the platform reports. A container is built for each case with the settings, the system
 * locale and the platform's dark flag overridden, and the derived providers are then read from it.
 * No window or settings file takes part, and no value is carried from one case to the next.
 */
#include "support/event_loop.h"

#include "tovrik/presentation/providers/i18n_providers.h"
#include "tovrik/presentation/providers/theme_providers.h"
#include "fixed_settings.h"
#include "tovrik_ui/theme/custom_color_scheme.h"

#include <gtest/gtest.h>

using namespace tovrik;

namespace {

foundation::ProviderContainer containerWith(const LocalSettings &settings, const QString &system, bool systemDark = false)
{
    return foundation::ProviderContainer({shelltest::fixedSettings(settings),
                                          systemLocaleProvider.overrideWithValue(QLocale(system)),
                                          platformIsDarkProvider.overrideWithValue(systemDark)});
}

TEST(LocaleProvidersTest, TheSavedLanguageElseTheSystemsElseEnglish)
{
    // Czech must have been loaded before its table is built at once (start-up does so).
    testsupport::await(AppLocale(AppLocale::cs).build());
    struct Case {
        std::optional<QString> saved;
        QString system;
        AppLocale expected;
    };
    // A saved language without support counts as none: "sk" on cs_CZ falls through to Czech, while
    // "sk" on de_DE finds no supported system language either and ends at English.
    const QList<Case> cases{
        {std::nullopt, "cs_CZ", AppLocale::cs}, {"en", "cs_CZ", AppLocale::en}, {"sk", "cs_CZ", AppLocale::cs},
        {"sk", "de_DE", AppLocale::en},         {std::nullopt, "de", AppLocale::en}, {"cs", "en_US", AppLocale::cs},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE((c.saved.value_or("none") + " on " + c.system).toStdString());
        LocalSettings settings;
        settings.locale = c.saved;
        auto container = containerWith(settings, c.system);
        EXPECT_EQ(container.read(currentLocaleProvider), c.expected);
        EXPECT_EQ(container.read(uiLocaleProvider).name().left(2), c.expected.languageCode());
        // Equality also covers the territory: a saved "en" on cs_CZ must give QLocale("en"), with
        // nothing left of the system's.
        EXPECT_EQ(container.read(uiLocaleProvider), QLocale(c.expected.languageCode()));
        EXPECT_EQ(container.read(translationsProvider)->logs(), c.expected == AppLocale::cs ? "Logy" : "Logs");
    }
    // A deprecated code that Qt maps to a current language: Hebrew is not supported, so English.
    EXPECT_EQ(detectSystemLocale(QLocale(QStringLiteral("iw"))), AppLocale::en);
    // The territory is not the locale's own but the language code in capitals, so en_US becomes
    // en_EN.
    EXPECT_EQ(dateFormatLocale(QLocale(QStringLiteral("cs_CZ"))), "cs_CS");
    EXPECT_EQ(dateFormatLocale(QLocale(QStringLiteral("en_US"))), "en_EN");
}

TEST(ThemeProvidersTest, TheStoredModeElseThePlatformsBrightness)
{
    struct Case {
        AppThemeMode mode;
        bool systemDark;
        bool dark;
    };
    // The fixed modes are paired with the opposite platform brightness, so a scheme that followed
    // the platform would fail.
    for (const Case &c : {Case{AppThemeMode::light, true, false}, Case{AppThemeMode::dark, false, true},
                          Case{AppThemeMode::system, true, true}, Case{AppThemeMode::system, false, false}}) {
        LocalSettings settings;
        settings.themeMode = c.mode;
        auto container = containerWith(settings, "en", c.systemDark);
        EXPECT_EQ(container.read(themeColorSchemeProvider)->isDark(), c.dark);
        // The mode itself stays unresolved: system is still system here, whatever brightness came
        // of it.
        EXPECT_EQ(container.read(uiThemeModeProvider), c.mode);
    }
}

} // namespace

/*
 * Checks how the app's two languages are chosen and how their text tables are obtained,
 * synchronously or through a future. A table is reached by resolving a saved and a device language
 * to a locale and then building that locale with a loader. English needs no load, while Czech must
 * have been loaded by an asynchronous build before the synchronous one works on the same loader.
 */
#include "text_tables.h"
#include "tovrik/i18n/app_locale_utils.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace tovrik;

TEST(AppLocaleTest, LocalesInOrderWithTheirCodesAndTextForms)
{
    ASSERT_EQ(AppLocale::values(), (QList<AppLocale>{AppLocale::en, AppLocale::cs}));
    EXPECT_EQ(AppLocale(AppLocale::en).languageCode(), "en");
    EXPECT_EQ(AppLocale(AppLocale::cs).languageCode(), "cs");
    EXPECT_EQ(AppLocale(AppLocale::cs).index(), 1);
    EXPECT_EQ(AppLocale(AppLocale::en).toString(), "AppLocale.en");
    EXPECT_EQ(AppLocale(AppLocale::cs).toString(), "AppLocale.cs");
    const QList<QLocale> supported = AppLocaleUtils::instance().supportedLocales();
    // Stops the test on a wrong size, since the indexing below would read outside the list.
    ASSERT_EQ(supported.size(), 2);
    EXPECT_EQ(supported[0].language(), QLocale::English);
    EXPECT_EQ(supported[1].language(), QLocale::Czech);
}

TEST(AppLocaleTest, OneRuleResolvesSavedAndDeviceLanguages)
{
    struct Case {
        const char *saved;
        const char *device;
        AppLocale expected;
    };
    // The saved code is tried first, then the device code, then English: with "sk" and "de"
    // neither is supported and the result is English.
    const Case cases[] = {
        {"", "sk", AppLocale::en},   // unsupported device language: English
        {"", "cs", AppLocale::cs},   // nothing saved: the device language
        {"", "en", AppLocale::en},
        {"cs", "en", AppLocale::cs}, // a saved choice wins over the device
        {"en", "cs", AppLocale::en},
        {"sk", "cs", AppLocale::cs}, // an unsupported saved language falls back to the device
        {"sk", "de", AppLocale::en},
        {"CS", "en", AppLocale::en}, // codes match exactly
    };
    const AppLocaleUtils &utils = AppLocaleUtils::instance();
    for (const Case &c : cases)
        EXPECT_EQ(utils.resolveLocale(c.saved, c.device), c.expected) << c.saved << "/" << c.device;

    EXPECT_EQ(AppLocaleUtils::languageCodeOf(QLocale("cs_CZ")), "cs");
    // Only the language part counts: Czech as used in Slovakia still gives "cs".
    EXPECT_EQ(AppLocaleUtils::languageCodeOf(QLocale(QLocale::Czech, QLocale::Slovakia)), "cs");
    EXPECT_EQ(utils.resolveLocale({}, AppLocaleUtils::languageCodeOf(QLocale("sk_SK"))), AppLocale::en);
}

TEST(AppLocaleTest, EnglishIsAvailableAtOnce)
{
    TranslationsLoader loader;
    EXPECT_EQ(AppLocale(AppLocale::en).buildSync(loader)->appLocale(), AppLocale::en);
    const QFuture<TranslationsPtr> built = AppLocale(AppLocale::en).build(loader);
    EXPECT_TRUE(built.isFinished());
    EXPECT_EQ(loader.loadCount(), 0);
}

TEST(AppLocaleTest, CzechLoadsOnceForConcurrentBuildsAndStaysLoaded)
{
    TranslationsLoader loader;
    const AppLocale cs = AppLocale::cs;
    EXPECT_THROW(cs.buildSync(loader), std::logic_error);

    QFuture<TranslationsPtr> first = cs.build(loader);
    // Requested before the first has finished, so it has to join the load already running; the
    // load count of 1 further down proves it.
    QFuture<TranslationsPtr> second = cs.build(loader);
    EXPECT_FALSE(first.isFinished());
    EXPECT_FALSE(second.isFinished());
    const TranslationsPtr a = testsupport::await(first);
    const TranslationsPtr b = testsupport::await(second);
    EXPECT_EQ(loader.loadCount(), 1);
    ASSERT_TRUE(a && b);
    // The two builds hand out separate table objects, so tables are to be compared by content and
    // not by pointer, even when they come from one load.
    EXPECT_NE(a, b);
    EXPECT_EQ(a->appLocale(), AppLocale::cs);
    EXPECT_EQ(a->itemsCount(3), b->itemsCount(3));

    const QFuture<TranslationsPtr> later = cs.build(loader);
    EXPECT_TRUE(later.isFinished());
    EXPECT_EQ(loader.loadCount(), 1);
    // The same call that threw at the start now succeeds, because the loader keeps what it loaded.
    EXPECT_EQ(cs.buildSync(loader)->itemsCount(3), "3 položky");
}

// A device in Czech with an unsupported language saved: start-up and the active-locale provider
// resolve the same locale, so the provider never reads a table that was not loaded.
TEST(AppLocaleTest, UnsupportedSavedLanguageOnCzechDeviceStartsInCzech)
{
    TranslationsLoader loader;
    const AppLocaleUtils &utils = AppLocaleUtils::instance();

    const AppLocale startup = utils.resolveLocale("sk", "cs");
    const TranslationsPtr shown = testsupport::await(startup.build(loader));
    EXPECT_EQ(shown->appLocale(), AppLocale::cs);

    const AppLocale provider = utils.resolveLocale("sk", "cs");
    EXPECT_EQ(provider, startup);
    TranslationsPtr table;
    // The assignment sits inside the macro so that the table is still at hand for the check after
    // it.
    EXPECT_NO_THROW(table = provider.buildSync(loader));
    EXPECT_EQ(table->appLocale(), AppLocale::cs);
}

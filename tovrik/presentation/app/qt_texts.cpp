/*
 * Keeps at most one Qt translator installed and swaps it when the interface language changes,
 * remembering the language between calls.
 */
#include "tovrik/presentation/app/qt_texts.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QPointer>
#include <QTranslator>

namespace tovrik {

void useQtTexts(const QLocale &locale)
{
    QCoreApplication *application = QCoreApplication::instance();
    if (!application)
        return;
    // The translator in use goes with the application object.
    static QPointer<QTranslator> installed;
    // Starting from English lets a first call with English return at once, with no translator to
    // load.
    static QLocale::Language installedLanguage = QLocale::English;
    // A language whose file failed to load has no translator, so asking for it again passes this
    // check and retries the load.
    if (locale.language() == installedLanguage && (installed || installedLanguage == QLocale::English))
        return;
    delete installed.data(); // removes itself from the application
    installedLanguage = locale.language();
    if (installedLanguage == QLocale::English)
        return;
    auto *translator = new QTranslator(application);
    if (!translator->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return;
    }
    QCoreApplication::installTranslator(translator);
    installed = translator;
}

} // namespace tovrik

/*
 * Tells the user about trouble with the settings or the register in a flash bar over the window of
 * the given widget. Each function chooses a message, adds a title and a severity, and returns the
 * future of the bar it shows. Messages are passed as functions of the text table, with paths and
 * reasons captured by value so that they outlive the call.
 */
#include "tovrik/presentation/app/data_notices.h"

#include "tovrik/presentation/localised.h"
#include "tovrik_ui/components/feedback/c_flash_bar_extension.h"

#include <QDir>

namespace tovrik {

namespace {

// Long enough to read a file's path; the bar's close button ends it sooner.
constexpr qint64 kSettingsResetMs = 20000;
// Long enough to read; told once, so the bar's close button is the usual end.
constexpr qint64 kSettingsNotSavedMs = 20000;
// Until closed: every later save fails with the same cause.
constexpr qint64 kDamageMs = qint64(24) * 60 * 60 * 1000;

tovrik_ui::UiText notSavedMessage(std::optional<foundation::FileWriteCause> cause, const QString &reason)
{
    // A missing cause counts as `other`, so both give the text with `reason`; the three named
    // causes leave `reason` out.
    switch (cause.value_or(foundation::FileWriteCause::other)) {
    case foundation::FileWriteCause::diskFull:
        return localised(&Translations::settingsNotSavedDiskFull);
    case foundation::FileWriteCause::noPermission:
        return localised(&Translations::settingsNotSavedNoPermission);
    case foundation::FileWriteCause::readOnly:
        return localised(&Translations::settingsNotSavedReadOnly);
    case foundation::FileWriteCause::other:
        break;
    }
    return localised([reason](const Translations &t) { return t.settingsNotSavedOther(reason); });
}

} // namespace

QFuture<void> showSettingsReset(QWidget *context, const QString &keptAside)
{
    // An empty path selects the text without a file name. Otherwise the path is shown with the
    // platform's separators, so on Windows "C:/data/a.bak" reads "C:\data\a.bak".
    const tovrik_ui::UiText message =
        keptAside.isEmpty() ? localised(&Translations::settingsResetEmpty)
                            : localised([file = QDir::toNativeSeparators(keptAside)](const Translations &t) { return t.settingsResetKept(file); });
    return tovrik_ui::CFlashBarExtension::show(
        context, {message, {}, localised(&Translations::settingsResetTitle), {}, tovrik_ui::CFlashBarType::warning}, kSettingsResetMs);
}

QFuture<void> showRegisterDamaged(QWidget *context, const QString &file)
{
    const tovrik_ui::UiText message =
        localised([file = QDir::toNativeSeparators(file)](const Translations &t) { return t.registerDamaged(file); });
    // The duration is 86,400,000 ms, a full day, so in practice the close button ends this bar. It
    // is the only notice here shown as an error instead of a warning.
    return tovrik_ui::CFlashBarExtension::show(
        context, {message, {}, localised(&Translations::registerDamagedTitle), {}, tovrik_ui::CFlashBarType::error}, kDamageMs);
}

QFuture<void> showSettingsNotSaved(QWidget *context, std::optional<foundation::FileWriteCause> cause, const QString &reason)
{
    return tovrik_ui::CFlashBarExtension::show(
        context, {notSavedMessage(cause, reason), {}, localised(&Translations::settingsNotSavedTitle), {}, tovrik_ui::CFlashBarType::warning},
        kSettingsNotSavedMs);
}

} // namespace tovrik

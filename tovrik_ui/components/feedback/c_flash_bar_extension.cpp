/*
 * Builds flash bars for the screens, from plain notices to rich ones with chips. The named helpers
 * fill in a Config and a duration and pass through show() to showBar(), which creates the bar and
 * its controller, links them and starts the entry. The returned future comes from that controller.
 */
#include "tovrik_ui/components/feedback/c_flash_bar_extension.h"

namespace tovrik_ui {

QFuture<void> CFlashBarExtension::show(QWidget *context, const CFlashBar::Config &config, qint64 durationMs)
{
    return showBar(context, config, durationMs)->controller()->result();
}

CFlashBar *CFlashBarExtension::showBar(QWidget *context, const CFlashBar::Config &config, qint64 durationMs)
{
    QWidget *window = context->window();
    // The window owns the bar and the bar owns its controller, so callers delete neither.
    auto *bar = new CFlashBar(config, window);
    auto *controller = new CFlashBarController(bar, durationMs);
    // Without this link, the close button and swipes would have nothing to dismiss.
    bar->setController(controller);
    bar->playEntry();
    return bar;
}

QFuture<void> CFlashBarExtension::showCInfoBar(QWidget *context, const UiText &message)
{
    // The braces follow the field order of Config: content, details, title, icon, type.
    return show(context, {message, {}, {}, {}, CFlashBarType::info}, defaultDurationMs);
}

QFuture<void> CFlashBarExtension::showCWarningBar(QWidget *context, const UiText &message, const UiText &title)
{
    return show(context, {message, {}, title, {}, CFlashBarType::warning}, defaultDurationMs);
}

QFuture<void> CFlashBarExtension::showCErrorBar(QWidget *context, const UiText &message, IconData icon, const UiText &title)
{
    return show(context, {message, {}, title, icon, CFlashBarType::error}, defaultDurationMs);
}

QFuture<void> CFlashBarExtension::showCSuccessBar(QWidget *context, const UiText &message,
                                                  const QList<CFlashBarDetail> &details, IconData icon, const UiText &title)
{
    return show(context, {message, details, title, icon, CFlashBarType::success}, defaultDurationMs);
}

QFuture<void> CFlashBarExtension::showCSuccessBarRich(QWidget *context, const QList<CFlashBarDetail> &details,
                                                      const UiText &title, const UiText &content)
{
    // No icon is passed, so a rich bar neither pulses nor reserves icon space.
    return show(context, {content, details, title, {}, CFlashBarType::success}, richDurationMs);
}

// Each default stands in only for its own unset argument, so a caller may pass just one of the
// two.
QFuture<void> CFlashBarExtension::showNoOrganizationWarning(QWidget *context, const UiText &content, const UiText &title)
{
    // The defaults are fixed English.
    return showCWarningBar(context, content.isUnset() ? UiText(QStringLiteral("Please select an organization first")) : content,
                           title.isUnset() ? UiText(QStringLiteral("Organization Required")) : title);
}

} // namespace tovrik_ui

#pragma once

#include "tovrik_ui/components/feedback/c_flash_bar.h"

#include <QFuture>
#include <QList>
#include <QString>

namespace tovrik_ui {

// The one way screens confirm or report an action: each operation shows an independent bar at
// the top of `context`'s window (drawn over bars already open) and returns a result that
// completes when that bar has closed. Callers need not wait for it.
struct CFlashBarExtension {
    static constexpr qint64 defaultDurationMs = 3000;
    static constexpr qint64 richDurationMs = 4000;

    static QFuture<void> showCInfoBar(QWidget *context, const UiText &message);
    static QFuture<void> showCWarningBar(QWidget *context, const UiText &message, const UiText &title = {});
    static QFuture<void> showCErrorBar(QWidget *context, const UiText &message, IconData icon = {}, const UiText &title = {});
    static QFuture<void> showCSuccessBar(QWidget *context, const UiText &message, const QList<CFlashBarDetail> &details = {},
                                         IconData icon = {}, const UiText &title = {});
    static QFuture<void> showCSuccessBarRich(QWidget *context, const QList<CFlashBarDetail> &details, const UiText &title,
                                             const UiText &content = {});
    // A warning that an action needs an active organisation (fixed English defaults; callers
    // pass localised texts).
    static QFuture<void> showNoOrganizationWarning(QWidget *context, const UiText &content = {}, const UiText &title = {});

    // Shows a bar of any kind for `durationMs`.
    static QFuture<void> show(QWidget *context, const CFlashBar::Config &config, qint64 durationMs);
    // The same, answering the bar shown (its controller's result completes when it has closed).
    static CFlashBar *showBar(QWidget *context, const CFlashBar::Config &config, qint64 durationMs);
};

} // namespace tovrik_ui

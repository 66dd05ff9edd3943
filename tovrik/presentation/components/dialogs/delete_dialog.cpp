/*
 * Builds the delete confirmation and controls how its two buttons end it. The buttons need the
 * dialog and the dialog needs the buttons, so create gives both handlers a shared slot and fills
 * it last. The confirm handler runs as a task that stays pending until its button is destroyed,
 * which blocks a second confirmation while the dialog is closing. show only adds the presentation
 * to what create returns.
 */
#include "tovrik/presentation/components/dialogs/delete_dialog.h"

#include "tovrik/i18n/translations.h"
#include "tovrik/presentation/assets/assets.h"
#include "tovrik/presentation/localised.h"

#include "tovrik_ui/components/dialogs/c_dialog.h"
#include "tovrik_ui/components/dialogs/c_dialog_button.h"
#include "tovrik_ui/screen/run.h"
#include "tovrik_ui/theme/text_styles.h"

#include <QPointer>
#include <QPromise>

#include <memory>

namespace tovrik {

namespace {
constexpr int kAnimationHeight = 150;
} // namespace

tovrik_ui::CDialog *DeleteDialog::create(const tovrik_ui::UiText &title, const QString &name, std::function<void()> onConfirm)
{
    // The buttons are made before the dialog that holds them: they reach it through this slot.
    auto shown = std::make_shared<QPointer<tovrik_ui::CDialog>>();
    auto *confirm = new tovrik_ui::CDialogButton(localised(&Translations::delete_), {}, tovrik_ui::CButtonType::dangerous);
    // Through run: the button works from the first tap until the dialog is gone, so the
    // confirmation runs once however the taps come.
    const QPointer<tovrik_ui::CButton> button(confirm);
    confirm->setOnPressed([button, shown, onConfirm = std::move(onConfirm)] {
        tovrik_ui::run(button.data(), foundation::Task<bool>([button, shown, onConfirm] {
                           // The promise is shared because QPromise cannot be copied and has to
                           // live on in the connected lambda after the task has returned its
                           // future.
                           auto gone = std::make_shared<QPromise<bool>>();
                           gone->start();
                           // Connected before the dialog is closed, so that the button's
                           // destruction cannot come before anyone listens for it. If this signal
                           // were missed, the future would never finish.
                           QObject::connect(button.data(), &QObject::destroyed, [gone] {
                               gone->addResult(true);
                               gone->finish();
                           });
                           if (*shown)
                               (*shown)->close();
                           if (onConfirm)
                               onConfirm();
                           // Finishes when the button is destroyed and says nothing about whether
                           // the deletion itself succeeded.
                           return gone->future();
                       }));
    });
    confirm->setObjectName(QStringLiteral("delete"));
    auto *cancel = new tovrik_ui::CDialogButton(
        localised(&Translations::cancel),
        [shown] {
            if (*shown)
                (*shown)->close();
        },
        tovrik_ui::CButtonType::tertiary);
    cancel->setObjectName(QStringLiteral("cancel"));

    // The styles come from the colour scheme passed in at each call, and the name is captured by
    // value, so the builder can run after create has returned.
    const tovrik_ui::TextSpanBuilder message = [name](const tovrik_ui::CustomColorScheme &s) {
        // One question: the bold lead-in, the name and its question mark.
        tovrik_ui::TextSpan nameSpan{.text = name, .style = s.textStyles.regular16Primary(), .children = {}};
        tovrik_ui::TextSpan mark{.text = QStringLiteral("?"), .style = s.textStyles.bold16Primary(), .children = {}};
        // For the name Drill this reads as the bold lead-in, a space, Drill in regular weight and
        // a bold question mark. The space is added inside the function given to localised, so it
        // follows the phrase in any language.
        return tovrik_ui::TextSpan{
            .text = localised([](const Translations &t) { return t.areYouSureYouWantToDelete() + u' '; }),
            .style = s.textStyles.bold16Primary(),
            .children = {nameSpan, mark},
        };
    };
    auto *animation = Assets::lottie::delete_.animation(kAnimationHeight);
    *shown = new tovrik_ui::CDialog({
        .title = title,
        .message = std::nullopt,
        .messageSpan = message,
        .content = animation,
        .actions = {confirm, cancel},
        .surfaceType = tovrik_ui::CSurfaceType::elevated,
    });
    return *shown;
}

tovrik_ui::CDialogPresentation *DeleteDialog::show(QWidget *context, const tovrik_ui::UiText &title, const QString &name,
                                                   std::function<void()> onConfirm)
{
    return tovrik_ui::showCDialog(context, create(title, name, std::move(onConfirm)));
}

} // namespace tovrik

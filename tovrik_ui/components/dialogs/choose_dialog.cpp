/*
 * Builds a dialog with one tappable row per option and returns a future for the picked index. The
 * rows and the future's continuation share one value: a row stores its index and then closes the
 * dialog, while the other ways out store nothing and so give an empty result.
 */
#include "tovrik_ui/components/dialogs/choose_dialog.h"

#include "tovrik_ui/components/core/c_selectable_surface.h"
#include "tovrik_ui/components/dialogs/c_dialog.h"
#include "tovrik_ui/components/dialogs/c_dialog_button.h"
#include "tovrik_ui/layout/layout_box.h"
#include "tovrik_ui/utils/text_span_view.h"

#include <QCoreApplication>

#include <memory>

namespace tovrik_ui {

QFuture<std::optional<int>> showChooseDialog(QWidget *context, const ChooseDialog &dialog)
{
    // The rows and the button are made before the dialog that holds them: they reach it here.
    auto shown = std::make_shared<QPointer<CDialog>>();
    auto chosen = std::make_shared<std::optional<int>>();
    QList<QWidget *> rows;
    for (int i = 0; i < dialog.options.size(); ++i) {
        auto *label = TextSpanView::plain(dialog.options[i], [](const CustomColorScheme &s) { return s.textStyles.regular16Primary(); }, true);
        // With no current selection the comparison is false for every index, so no row starts
        // selected.
        auto *row = new CSelectableSurface(dialog.selected == i, [shown, chosen, i] {
            *chosen = i;
            if (*shown)
                (*shown)->close();
        }, label, CSurfaceType::elevated, QMargins(16, 12, 16, 12));
        row->setObjectName(QStringLiteral("option_%1").arg(i));
        rows << row;
    }
    QWidget *options = Column(rows).spacing(8).widget();
    auto *cancel = new CDialogButton(dialog.cancelLabel, [shown] {
        if (*shown)
            (*shown)->close();
    }, CButtonType::tertiary);
    cancel->setObjectName(QStringLiteral("cancel"));
    *shown = new CDialog({dialog.title, dialog.message, {}, options, {cancel}, dialog.surfaceType});
    // The continuation hangs on the application object rather than on a widget, so it outlives the
    // dialog, which is deleted after closing.
    return showCDialog(context, *shown)->closed().then(QCoreApplication::instance(), [chosen] { return *chosen; });
}

} // namespace tovrik_ui

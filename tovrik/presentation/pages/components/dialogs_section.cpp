/*
 * Builds the "Dialogs" section, a column of buttons that each open one sample dialog. The
 * constructor pairs every label with an opener function; a press calls the opener with the button
 * itself, and the opener builds the dialog and shows it from there. Dialogs are made at the press
 * and not in advance, so a button can be used again after its dialog has gone. Four go through
 * showCDialog, while the hand-drawn one is a bare surface passed to showDialogFrame.
 */
#include "tovrik/presentation/pages/components/content_sections.h"

#include "tovrik/presentation/assets/assets.h"
#include "tovrik/presentation/pages/components/gallery_layout.h"
#include "tovrik_ui/components/buttons/c_button.h"
#include "tovrik_ui/components/buttons/c_icon_button.h"
#include "tovrik_ui/components/core/c_surface.h"
#include "tovrik_ui/components/core/c_vector_animation.h"
#include "tovrik_ui/components/dialogs/c_dialog.h"
#include "tovrik_ui/components/dialogs/c_dialog_button.h"
#include "tovrik_ui/layout/layout_box.h"
#include "tovrik_ui/utils/text_span_view.h"

#include <QPointer>

#include <memory>

namespace tovrik {

using namespace tovrik_ui;
using namespace gallery_layout;

namespace {

constexpr int kAnimationHeight = 150;

// Called anew for each dialog, because a widget can sit in only one parent.
QWidget *deleteAnimation() { return Assets::lottie::delete_.animation(kAnimationHeight); }

// Confirm and Cancel, each doing `action`.
QList<QWidget *> confirmCancel(const std::function<void()> &action)
{
    // Both buttons get their own copy of `action`, so whatever it captures must stay valid when
    // copied.
    return {new CDialogButton(text("Confirm"), action, CButtonType::primary), new CDialogButton(text("Cancel"), action, CButtonType::tertiary)};
}

// `gap` is the space between question and animation: 24 puts a gap box between them, while 0 adds
// no widget at all. `header` is passed on as the dialog's surface type.
CDialog *deleteItemDialog(int gap, CSurfaceType header)
{
    auto *question = new TextSpanView([](const CustomColorScheme &s) {
        // The item name is a child span inside the sentence, so it can be bold while both flow as
        // one text. The styles are taken from the scheme passed in, not fixed when the dialog is
        // built.
        return TextSpan{text("Are you sure you want to delete item: "),
                        s.textStyles.regular16Primary(),
                        {TextSpan{text("Item Name"), s.textStyles.bold16Primary(), {}}}};
    }, true);
    QList<QWidget *> content{question};
    if (gap)
        content << gapBox(gap);
    content << deleteAnimation();
    return new CDialog({.title = text("Delete Item"),
                        .message = std::nullopt,
                        .messageSpan = {},
                        .content = Column(content).widget(),
                        .actions = {new CDialogButton(text("Delete"), [] {}, CButtonType::dangerous),
                                    new CDialogButton(text("Cancel"), [] {}, CButtonType::tertiary)},
                        .surfaceType = header});
}

// The dialog drawn by hand in the plain dialog frame: its close icon is the only way out
// besides the barrier.
QWidget *handMadeDialog()
{
    // Created with an empty handler, as the real one needs the pointer to this button.
    auto *close = new CIconButton(IconData{0xE4F6}, {}, CIconButtonSize::medium, QMargins(8, 8, 8, 8));
    close->setObjectName(QStringLiteral("close"));
    close->setOnTap([close] {
        // Looked up at the tap, since the surface is not yet in a dialog frame while it is being
        // built; outside one the tap does nothing.
        if (CDialogPresentation *shown = CDialogPresentation::of(close))
            shown->dismiss();
    });
    // Turns a pointer to a text style method into a function of the scheme, the form TextSpanView
    // takes: &ColoredTextStyles::black24Primary becomes a call of s.textStyles.black24Primary().
    const auto primary = [](TextStyle (ColoredTextStyles::*style)() const) {
        return [style](const CustomColorScheme &s) { return (s.textStyles.*style)(); };
    };
    QWidget *titleRow = rowOf({close, TextSpanView::plain(text("Title"), primary(&ColoredTextStyles::black24Primary))}, 16, false);
    auto *surface = new CSurface(
        CSurfaceType::card,
        Column{titleRow, gapBox(16), TextSpanView::plain(text("Description"), primary(&ColoredTextStyles::regular16Primary), true),
                  deleteAnimation(), gapBox(24),
                  rowOf({new CButton(CButtonType::primary, CButtonSize::medium, text("Confirm")),
                         new CButton(CButtonType::tertiary, CButtonSize::medium, text("Cancel"))},
                        8, true)}.widget());
    // Padding, corner radius and shadow are set by hand, because this content is not wrapped in a
    // CDialog.
    surface->setPadding(QMargins(16, 16, 16, 16));
    surface->setRadius(24);
    surface->setShadow(true);
    return surface;
}

// The fifth dialog: both actions close it.
CDialog *closingDialog()
{
    // The close action has to exist before the dialog, being one of its constructor arguments.
    // Both sides therefore share a holder that is empty at first and filled once the dialog is
    // made. The holder has a QPointer, which does not own the dialog and turns null when it is
    // deleted, so the buttons do not keep their own dialog alive.
    auto shown = std::make_shared<QPointer<CDialog>>();
    const auto close = [shown] {
        if (*shown)
            (*shown)->close();
    };
    *shown = new CDialog({.title = text("Test CDialog"),
                          .message = text("This is a test of the new CDialog component with simple description text."),
                          .messageSpan = {},
                          .actions = confirmCancel(close),
                          .surfaceType = CSurfaceType::card});
    return *shown;
}

} // namespace

DialogsSection::DialogsSection() : ComponentsSection(text("Dialogs"))
{
    // The header's openButtons() follows this order, so moving an entry changes which dialog an
    // index opens.
    const QList<std::pair<const char *, std::function<void(QWidget *)>>> openers{
        {"Open Dialog",
         [](QWidget *on) {
             showCDialog(on, new CDialog({.title = text("Title"),
                                          .message = text("Description"),
                                          .messageSpan = {},
                                          .content = deleteAnimation(),
                                          .actions = confirmCancel([] {}),
                                          .surfaceType = CSurfaceType::card}));
         }},
        {"Open Dialog", [](QWidget *on) { showCDialog(on, deleteItemDialog(0, CSurfaceType::card)); }},
        {"Open Dialog", [](QWidget *on) { showCDialog(on, deleteItemDialog(24, CSurfaceType::elevated)); }},
        {"Open Dialog", [](QWidget *on) { showDialogFrame(on, handMadeDialog()); }},
        {"Open CDialog (New Component)", [](QWidget *on) { showCDialog(on, closingDialog()); }},
    };
    for (const auto &[label, open] : openers) {
        auto *button = new CButton(CButtonType::primary, CButtonSize::medium, text(label));
        // `open` is captured by copy, since the list of openers ends with the constructor while
        // the button lives on.
        button->setOnPressed([button, open] { open(button); });
        m_buttons << button;
    }
    // Copied into a new list because a QList of CButton pointers does not convert to a QList of
    // QWidget pointers.
    setChildren(QList<QWidget *>(m_buttons.begin(), m_buttons.end()));
}

} // namespace tovrik

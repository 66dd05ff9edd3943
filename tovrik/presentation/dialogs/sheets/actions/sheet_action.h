#pragma once

#include "tovrik/presentation/dialogs/sheets/sheet_frame.h"

#include <QFuture>
#include <QPointer>
#include <QString>

#include <optional>

namespace tovrik {

// The base of the classes that open one sheet each (named ...SheetAction). A caller makes one
// with its view, the sheet's inputs and its result callbacks, and calls show():
//   1. the opening line is logged (info), where the action has one;
//   2. the modal opens over the caller's window: no drag handle (unless the action leaves it to
//      the presentation), no dragging away, the presentation the shell chooses by window width,
//      every page's content wrapped to drop the keyboard focus on a tap outside the controls, and
//      a tap on the barrier closing it;
//   3. firstPage() makes the first page, once, with the sheet's context;
//   4. once the sheet has closed, however it closed, the closing line is logged (info), where
//      the action has one, and show()'s future completes.
// A page reports its result through the action's callback, which hands it to the caller and
// closes the sheet; closing by the close button, a cancel button or the barrier calls no result
// callback. The action object may go as soon as show() has returned.
class SheetAction {
public:
    virtual ~SheetAction();

    QFuture<void> show() const;

protected:
    explicit SheetAction(QWidget *context);

    // The view that opens the sheet.
    QWidget *context() const { return m_context; }

    virtual std::optional<QString> openingLine() const = 0;
    virtual std::optional<QString> closingLine() const = 0;
    // The first page, built (a page of its own, or the first page of a flow).
    virtual tovrik_ui::PagedSheetPage firstPage(const SheetOpening &opening) const = 0;
    // Whether the drag handle is hidden, or left to the presentation's default.
    virtual bool hidesDragHandle() const { return true; }
    // Applied to every page's content before the keyboard-dismiss wrapper.
    virtual tovrik_ui::SheetContentDecorator innerDecorator() const { return {}; }

private:
    QPointer<QWidget> m_context;
};

} // namespace tovrik

/*
 * Collects a sheet's options from the virtual hooks, opens the frame over the caller's view and
 * returns the future of its closing.
 */
#include "tovrik/presentation/dialogs/sheets/actions/sheet_action.h"

#include "foundation/checks.h"

namespace tovrik {

SheetAction::SheetAction(QWidget *context) : m_context(context) {}

SheetAction::~SheetAction() = default;

QFuture<void> SheetAction::show() const
{
    ORDOVA_ASSERT(m_context, "SheetAction::show: the view that opens the sheet has gone");
    if (!m_context)
        return QtFuture::makeReadyFuture();
    // These hooks run before the sheet opens, so the closing text is fixed here and not when the
    // sheet closes.
    const SheetFrameOptions options{.openingLine = openingLine(),
                                    .closingLine = closingLine(),
                                    .hidesDragHandle = hidesDragHandle(),
                                    .innerDecorator = innerDecorator()};
    return SheetFrame::open(m_context, options, [this](const SheetOpening &opening) { return firstPage(opening); }).closed;
}

} // namespace tovrik

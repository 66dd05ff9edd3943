/*
 * Holds the inputs shared by the sheet pages and assembles their header widget. Both public
 * build() overloads end in make(), which puts the back button at the front and the close button at
 * the far end. One overload passes its subtitle as text and the other as a view in the header's
 * bottom slot, so the two are not filled together.
 */
#include "tovrik/presentation/dialogs/sheets/sheet_page_i.h"

#include "tovrik/presentation/dialogs/sheets/components/sheet_back_button.h"
#include "tovrik/presentation/dialogs/sheets/components/sheet_close_button.h"
#include "tovrik/presentation/dialogs/sheets/components/sheet_sufix_widgets.h"
#include "tovrik_ui/components/bottom_sheet/c_bottom_sheet_header.h"
#include "tovrik_ui/layout/layout_box.h"

namespace tovrik {

// Only the address of the colour scheme is kept, so the scheme must outlive the page.
SheetPageI::SheetPageI(const tovrik_ui::CustomColorScheme &colorScheme, bool canBack, std::function<void()> onClose,
                       std::function<void()> onBackOverride)
    : m_colorScheme(&colorScheme), m_canBack(canBack), m_onClose(std::move(onClose)), m_onBackOverride(std::move(onBackOverride))
{
}

SheetPageI::~SheetPageI() = default;

namespace {

// A subtitle view of the page's own, as far below the title row as the header's own subtitle.
QWidget *subtitleBox(QWidget *subtitleView)
{
    // No view gives no box, so the header gets no empty strip with a gap above it.
    if (!subtitleView)
        return nullptr;
    return tovrik_ui::Column{subtitleView}.margins(0, SheetHeader::subtitleGap, 0, 0).widget();
}

} // namespace

QWidget *SheetHeader::build(const tovrik_ui::UiText &title, const QList<QWidget *> &extraControls,
                            const std::optional<tovrik_ui::UiText> &subtitle) const
{
    return make(title, extraControls, subtitle, nullptr);
}

QWidget *SheetHeader::build(const tovrik_ui::UiText &title, const QList<QWidget *> &extraControls, QWidget *subtitleView) const
{
    return make(title, extraControls, std::nullopt, subtitleBox(subtitleView));
}

QWidget *SheetHeader::make(const tovrik_ui::UiText &title, const QList<QWidget *> &extraControls,
                           const std::optional<tovrik_ui::UiText> &subtitle, QWidget *bottom) const
{
    QWidget *close = new SheetCloseButton(onClose);
    QWidget *trailing = close;
    // Extra controls are joined with the close button in one trailing widget. The list is copied
    // first, so the caller's stays unchanged, and the close button is appended last.
    if (!extraControls.isEmpty())
        trailing = new SheetSufixWidgets(QList<QWidget *>(extraControls) << close);
    return new tovrik_ui::CBottomSheetHeader({.title = title,
                                              .leading = canBack ? new SheetBackButton(onBack) : nullptr,
                                              .trailing = trailing,
                                              .showDragHandle = true,
                                              .bottom = bottom,
                                              .subtitle = subtitle});
}

} // namespace tovrik

/*
 * Arranges a close button and a wrapping title in a row and paints the coloured band behind them.
 * The colour is worked out from the current scheme on each paint, so no copy of it can go stale.
 */
#include "tovrik_ui/components/dialogs/c_dialog_header.h"

#include "tovrik_ui/components/buttons/c_icon_button.h"
#include "tovrik_ui/constants/c_icons.h"
#include "tovrik_ui/layout/layout_box.h"
#include "tovrik_ui/theme/app_theme.h"
#include "tovrik_ui/utils/text_span_view.h"

#include <QPainter>

namespace tovrik_ui {

CDialogHeader::CDialogHeader(const UiText &title, CSurfaceType surfaceType, std::function<void()> onClose, QWidget *parent)
    : KitWidget(parent), m_surfaceType(surfaceType)
{
    auto *close = new CIconButton(CIcons::close, std::move(onClose), CIconButtonSize::medium, QMargins(8, 8, 8, 8));
    close->setObjectName(QStringLiteral("close"));
    // The title shrinks with the row and wraps onto as many lines as it needs.
    auto *text = TextSpanView::plain(title, [](const CustomColorScheme &s) { return s.textStyles.bold20Primary(); }, true);
    text->setObjectName(QStringLiteral("title"));
    // Ignored makes the title take the room left beside the button instead of asking for its full
    // one-line width. Height-for-width, set on the title and on the header, lets the layout make
    // room for the wrapped lines.
    QSizePolicy titlePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    titlePolicy.setHeightForWidth(true);
    text->setSizePolicy(titlePolicy);
    Row{close, grow(text)}.spacing(16).margins(16).attachTo(this);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

QColor CDialogHeader::fill() const { return CSurfaceColors::headerFill(scheme(), m_surfaceType); }

void CDialogHeader::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The radius matches the 24 of the card in CDialog; the two have to change together.
    painter.fillPath(BoxPainter::roundedPath(QRectF(rect()), CornerRadii::top(24)), fill());
}

} // namespace tovrik_ui

/*
 * Lays out and paints a button whose icon, leading view and label form one row, centred inside the
 * padding. style() resolves colours and metrics afresh on each call, contentSize() measures the
 * row with them, and sizeHint(), placeLeading() and paintEvent() build on that. The leading view
 * is a child widget while icon and label are painted, so placeLeading() and paintEvent() must step
 * through the same x positions.
 */
#include "tovrik_ui/components/buttons/c_button.h"

#include "tovrik_ui/utils/box_painter.h"
#include "tovrik_ui/utils/icon_painter.h"

#include <QPainter>

namespace tovrik_ui {

CButton::Style CButton::resolve(const CustomColorScheme &s, CButtonType type, CButtonSize size, bool hasCallback,
                                std::optional<QColor> background)
{
    Style st{};
    // A disabled look wins over the type's colours and over `background`, which are read only in
    // the other branch. The primaryDisabled case of the switch there is thus not reached.
    st.disabled = !hasCallback || type == CButtonType::primaryDisabled;
    if (st.disabled) {
        st.content = s.textDisabled;
        st.background = s.surfaceInput;
    } else {
        switch (type) {
        case CButtonType::primary:
        case CButtonType::primaryDisabled: st.content = s.onPrimary; st.background = s.primary; break;
        case CButtonType::dangerous: st.content = s.onPrimary; st.background = s.error; break;
        case CButtonType::secondary: st.content = s.textPrimary; st.background = s.surfaceElevated; break;
        case CButtonType::tertiary: st.content = s.textTertiary; st.background = s.surfaceInput; break;
        case CButtonType::inset: st.content = s.textSecondary; st.background = s.surfaceSubtle; break;
        }
        // Replaces the fill alone: the content colour stays that of the type, so the given colour
        // has to suit it.
        if (background)
            st.background = *background;
    }
    switch (size) {
    case CButtonSize::small:
        st.padding = QMarginsF(8, 6, 8, 6); st.radius = 8; st.iconSize = 16; st.gap = 6;
        st.label = AppTextStyles::bold14();
        break;
    case CButtonSize::medium:
        st.padding = QMarginsF(12, 12, 12, 12); st.radius = 12; st.iconSize = 24; st.gap = 12;
        st.label = AppTextStyles::bold16();
        break;
    case CButtonSize::large:
        st.padding = QMarginsF(12, 16, 12, 16); st.radius = 12; st.iconSize = 24; st.gap = 12;
        st.label = AppTextStyles::bold16();
        break;
    }
    // Comes last because each size case replaces the whole label style, colour included.
    st.label.color = st.content;
    return st;
}

CButton::CButton(CButtonType type, CButtonSize size, const UiText &label, std::function<void()> onPressed, QWidget *parent)
    : TappableWidget(parent), m_type(type), m_size(size), m_label(label)
{
    setOnTap(std::move(onPressed));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void CButton::setLabel(const UiText &label)
{
    m_label = label;
    // label() prefers the span while one is set, so a plain text would not show without this.
    m_span = {};
    languageChanged();
    updateGeometry();
    update();
}

void CButton::setLabelSpan(TextSpanBuilder span)
{
    // m_label is kept, and label() falls back to it when the span is empty.
    m_span = std::move(span);
    languageChanged();
    updateGeometry();
    update();
}

void CButton::languageChanged()
{
    TappableWidget::languageChanged();
    // A translated label has another width, which shifts the centred row and the leading view in
    // it.
    placeLeading();
}

void CButton::setIcon(IconData icon)
{
    m_icon = icon;
    updateGeometry();
    update();
    placeLeading();
}

void CButton::setLeading(QWidget *leading)
{
    // Without this check, setting the current view again would delete it and keep a dangling
    // pointer.
    if (leading == m_leading)
        return;
    delete m_leading;
    m_leading = leading;
    if (m_leading) {
        m_leading->setParent(this);
        // setParent() hides a widget, so it has to be shown again.
        m_leading->show();
    }
    updateGeometry();
    placeLeading();
}

QWidget *CButton::takeLeading()
{
    QWidget *leading = m_leading;
    m_leading = nullptr;
    if (leading) {
        leading->hide();
        // Without a parent the view is no longer deleted with the button; the caller owns it from
        // here.
        leading->setParent(nullptr);
    }
    updateGeometry();
    update();
    return leading;
}

void CButton::setBackgroundColor(std::optional<QColor> color)
{
    m_background = color;
    update();
}

void CButton::setType(CButtonType type)
{
    m_type = type;
    update();
}

void CButton::setFullWidth(bool fullWidth)
{
    setSizePolicy(fullWidth ? QSizePolicy::Expanding : QSizePolicy::Preferred, QSizePolicy::Fixed);
}

CButton::Style CButton::style() const { return resolve(scheme(), m_type, m_size, hasTap(), m_background); }

// Refills one shared block and returns a reference to it, so a later call changes what an earlier
// caller holds. paintEvent() keeps its reference across contentSize() because both pass the same
// style.
const TextBlock &CButton::label(const Style &style) const
{
    if (m_span) {
        m_labelBlock.setRuns(m_span(scheme()).flatten(style.label, texts()));
    } else {
        const QString text = textOf(m_label);
        m_labelBlock.setRuns(text.isEmpty() ? QList<TextSpan::Run>{} : QList<TextSpan::Run>{{text, style.label}});
    }
    return m_labelBlock;
}

QString CButton::labelText() const { return label(style()).plainText(); }

// Adds up the widths and takes the greatest height. The icon's gap counts only with a label, the
// leading view's in every case. A medium button with an icon and a label 60 wide gives 24 + 12 +
// 60 = 96, and sizeHint() adds 12 on each side for 120.
QSizeF CButton::contentSize(const Style &st) const
{
    const TextBlock &text = label(st);
    const bool hasLabel = !text.isEmpty();
    qreal w = 0, h = 0;
    if (!m_icon.isNull()) {
        w += st.iconSize + (hasLabel ? st.gap : 0);
        h = st.iconSize;
    }
    if (m_leading) {
        const QSize lead = leadingSize();
        w += lead.width() + st.gap;
        h = std::max<qreal>(h, lead.height());
    }
    if (hasLabel) {
        const QSizeF line = text.lineSize();
        w += line.width();
        h = std::max(h, line.height());
    }
    return {w, h};
}

QSize CButton::sizeHint() const
{
    const Style st = style();
    const QSizeF c = contentSize(st);
    return QSizeF(c.width() + st.padding.left() + st.padding.right(), c.height() + st.padding.top() + st.padding.bottom())
        .toSize();
}

QSize CButton::minimumSizeHint() const
{
    const Style st = style();
    // Leaves the label out, so a layout may squeeze the button to its padding and icon: 12 + 12 +
    // 24 = 48 for a medium one. The height does not give way.
    return {qRound(st.padding.left() + st.padding.right() + (m_icon.isNull() ? 0 : st.iconSize)), sizeHint().height()};
}

void CButton::resizeEvent(QResizeEvent *event)
{
    TappableWidget::resizeEvent(event);
    placeLeading();
}

QSize CButton::leadingSize() const
{
    // A plain widget has no size hint of its own: its fixed (or minimum) size stands for it.
    const QSize hint = m_leading->sizeHint();
    // Width and height fall back separately, so a hint that sets only one of them is still used.
    return {hint.width() >= 0 ? hint.width() : m_leading->minimumWidth(),
            hint.height() >= 0 ? hint.height() : m_leading->minimumHeight()};
}

qreal CButton::leadingGap() const { return style().gap; }

void CButton::leadingChanged()
{
    updateGeometry();
    placeLeading();
    update();
}

void CButton::placeLeading()
{
    if (!m_leading)
        return;
    const Style st = style();
    const QSizeF c = contentSize(st);
    const QRectF inner = QRectF(rect()).marginsRemoved(st.padding);
    // Content of 60 in a room of 100 starts 20 in. Content wider than the room starts at the left
    // padding instead of running out on the left.
    qreal x = inner.left() + std::max<qreal>(0, (inner.width() - c.width()) / 2);
    if (!m_icon.isNull())
        x += st.iconSize + (label(st).isEmpty() ? 0 : st.gap);
    const QSize lead = leadingSize();
    m_leading->setGeometry(qRound(x), qRound(inner.center().y() - lead.height() / 2.0), lead.width(), lead.height());
}

void CButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Precedes the drawing, as a painter's transform acts only on what is painted after it.
    applyMotion(painter);
    const Style st = style();
    BoxPainter::paintBox(painter, rect(), CornerRadii::all(st.radius), st.background);
    // Painted between fill and content, so the ink covers the background but not the icon or
    // label.
    paintInk(painter);
    const TextBlock &text = label(st);
    const QSizeF c = contentSize(st);
    const QRectF inner = QRectF(rect()).marginsRemoved(st.padding);
    qreal x = inner.left() + std::max<qreal>(0, (inner.width() - c.width()) / 2);
    if (!m_icon.isNull()) {
        IconPainter::paint(painter, QRectF(x, inner.center().y() - st.iconSize / 2, st.iconSize, st.iconSize), m_icon,
                           st.iconSize, st.content);
        x += st.iconSize + (text.isEmpty() ? 0 : st.gap);
    }
    // Only steps over the leading view, which paints itself at the place placeLeading() gave it.
    if (m_leading)
        x += leadingSize().width() + st.gap;
    // The label gets the room up to the right padding, which in a narrow button is less than its
    // line needs.
    if (!text.isEmpty())
        text.paintLine(painter, QRectF(x, inner.top(), inner.right() - x, inner.height()));
}

// The same rounded box as the painted background, so the ink keeps within its corners.
QPainterPath CButton::inkShape() const { return BoxPainter::roundedPath(QRectF(rect()), CornerRadii::all(style().radius)); }

} // namespace tovrik_ui

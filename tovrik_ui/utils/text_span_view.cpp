#include "tovrik_ui/utils/text_span_view.h"

#include "tovrik_ui/theme/app_theme.h"
#include "tovrik_ui/utils/text_painter.h"

#include <QPainter>

namespace tovrik_ui {

TextSpanView::TextSpanView(TextSpanBuilder builder, bool wrap, QWidget *parent)
    : QWidget(parent), m_builder(std::move(builder)), m_wrap(wrap)
{
    setSizePolicy(wrap ? QSizePolicy::Preferred : QSizePolicy::Preferred, QSizePolicy::Fixed);
    if (wrap) {
        QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
    }
}

TextSpanView *TextSpanView::plain(const QString &text, TextStyleBuilder style, bool wrap, QWidget *parent)
{
    return new TextSpanView([text, style](const CustomColorScheme &s) { return TextSpan{text, style(s), {}}; }, wrap, parent);
}

void TextSpanView::setBuilder(TextSpanBuilder builder)
{
    m_builder = std::move(builder);
    updateGeometry();
    update();
}

void TextSpanView::setAlignment(Qt::Alignment alignment)
{
    m_alignment = alignment;
    update();
}

QList<TextSpan::Run> TextSpanView::runs() const
{
    const CustomColorScheme &scheme = AppTheme::of(this);
    return m_builder ? m_builder(scheme).flatten(scheme.textStyles.regular14Primary()) : QList<TextSpan::Run>{};
}

QString TextSpanView::plainText() const
{
    QString out;
    for (const TextSpan::Run &run : runs())
        out += run.text;
    return out;
}

QSize TextSpanView::sizeHint() const { return TextPainter::lineSize(runs()).toSize(); }

QSize TextSpanView::minimumSizeHint() const
{
    const QSize line = sizeHint();
    return {m_wrap ? std::min(line.width(), 40) : 0, line.height()};
}

int TextSpanView::heightForWidth(int width) const
{
    return static_cast<int>(TextPainter::wrappedHeight(runs(), width));
}

void TextSpanView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    if (m_wrap)
        TextPainter::paintWrapped(painter, rect(), runs(), m_alignment & Qt::AlignHorizontal_Mask);
    else
        TextPainter::paintLine(painter, rect(), runs(), m_alignment);
}

} // namespace tovrik_ui

#include "tovrik_ui/utils/text_span_view.h"

#include <QPainter>

namespace tovrik_ui {

TextSpanView::TextSpanView(TextSpanBuilder builder, bool wrap, QWidget *parent)
    : KitWidget(parent), m_builder(std::move(builder)), m_wrap(wrap)
{
    if (wrap) {
        QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
    } else {
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    }
}

TextSpanView *TextSpanView::plain(const UiText &text, TextStyleBuilder style, bool wrap, QWidget *parent)
{
    return new TextSpanView([text, style](const CustomColorScheme &s) { return TextSpan{text, style(s), {}}; }, wrap, parent);
}

void TextSpanView::setBuilder(TextSpanBuilder builder)
{
    m_builder = std::move(builder);
    m_built = false;
    updateGeometry();
    update();
}

void TextSpanView::setAlignment(Qt::Alignment alignment)
{
    m_alignment = alignment;
    update();
}

const TextBlock &TextSpanView::block() const
{
    const CustomColorScheme &s = scheme();
    const TextTable &t = texts();
    if (!m_built || m_builtScheme != &s || !(m_builtTexts == t)) {
        m_block.setRuns(m_builder ? m_builder(s).flatten(s.textStyles.regular14Primary(), t) : QList<TextSpan::Run>{});
        m_builtScheme = &s;
        m_builtTexts = t;
        m_built = true;
    }
    return m_block;
}

QString TextSpanView::plainText() const { return block().plainText(); }

QSize TextSpanView::sizeHint() const { return block().lineSize().toSize(); }

QSize TextSpanView::minimumSizeHint() const
{
    const QSize line = sizeHint();
    return {m_wrap ? std::min(line.width(), 40) : 0, line.height()};
}

int TextSpanView::heightForWidth(int width) const { return static_cast<int>(block().heightForWidth(width)); }

void TextSpanView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (m_wrap)
        block().paintWrapped(painter, rect(), m_alignment & Qt::AlignHorizontal_Mask);
    else
        block().paintLine(painter, rect(), m_alignment);
}

} // namespace tovrik_ui

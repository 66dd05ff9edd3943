#pragma once

#include "tovrik_ui/theme/kit_widget.h"
#include "tovrik_ui/utils/icon_data.h"
#include "tovrik_ui/utils/shown_text.h"
#include "tovrik_ui/utils/text_span_view.h"

#include <functional>

namespace tovrik_ui {

// How an IconTextRow lays out and colours its icon and text.
struct IconTextRowStyle {
    qreal indent = 0; // room before the icon
    qreal iconSize = 20;
    qreal gap = 8; // between the icon and the text
    std::function<QColor(const CustomColorScheme &)> iconColor{};
    TextStyleBuilder text{};
    bool wrap = true;      // false: one line cut with "…"
    bool alignTop = false; // false: the icon is centred on the text
};

// A row of an icon and a plain text after it: the shape of the kit's message lines, bullets and
// icon labels. Wrapped, the text takes the width it gets (height for width); on one line the row
// is as wide as its content and cuts the text where it is given less.
class IconTextRow : public KitWidget {
    Q_OBJECT
public:
    IconTextRow(IconData icon, const UiText &text, IconTextRowStyle style, QWidget *parent = nullptr);

    void setText(const UiText &text);
    QString text() const { return textOf(m_text.text()); }
    IconData icon() const { return m_icon; }
    const IconTextRowStyle &rowStyle() const { return m_style; }
    // Where the icon and the text are drawn at the current size.
    QRectF iconRect() const;
    QRectF textRect() const;
    const TextBlock &textBlock() const { return m_text.block(texts(), m_style.text(scheme())); }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return m_style.wrap; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    qreal textLeft() const { return m_style.indent + m_style.iconSize + m_style.gap; }
    qreal textHeight(qreal width) const;

    IconData m_icon;
    ShownText m_text;
    IconTextRowStyle m_style;
};

} // namespace tovrik_ui

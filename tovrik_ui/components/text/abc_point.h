#pragma once

#include "tovrik_ui/theme/kit_widget.h"
#include "tovrik_ui/utils/text_block.h"
#include "tovrik_ui/utils/text_span_view.h"

namespace tovrik_ui {

// A lettered point of an explanation ("a.", "b.", …): the letter in bold 16 tertiary, 8 apart from
// its text in regular 14 primary and/or its styled text (runs without a style take regular 14
// primary), which wrap in the width left; the letter is centred on them.
class AbcPoint : public KitWidget {
    Q_OBJECT
public:
    AbcPoint(const UiText &letter, const UiText &text = {}, TextSpanBuilder textSpan = {}, QWidget *parent = nullptr);

    const TextBlock &letterBlock() const;
    const TextBlock &textBlock() const;
    QRectF letterRect() const;
    QRectF textRect() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    qreal textLeft() const;

    UiText m_letter;
    UiText m_text;
    TextSpanBuilder m_span;
    mutable TextBlock m_letterBlock, m_textBlock;
};

} // namespace tovrik_ui

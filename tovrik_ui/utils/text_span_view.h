#pragma once

#include "tovrik_ui/theme/custom_color_scheme.h"
#include "tovrik_ui/theme/kit_widget.h"
#include "tovrik_ui/utils/text_block.h"

#include <functional>

namespace tovrik_ui {

// Builds a styled text from the active scheme, so a theme change re-colours it; its texts
// (UiText) follow the tree's language.
using TextSpanBuilder = std::function<TextSpan(const CustomColorScheme &)>;
using TextStyleBuilder = std::function<TextStyle(const CustomColorScheme &)>;

// A block of plain styled text inside a layout: either one line cut with an ellipsis, or wrapped
// to the width it gets (height for width). Never interprets the text as markup. It builds its runs
// again only when the scheme, the language or the builder changes, and lays them out only when
// they or its width change (TextBlock).
class TextSpanView : public KitWidget {
    Q_OBJECT
public:
    explicit TextSpanView(TextSpanBuilder builder, bool wrap = false, QWidget *parent = nullptr);
    // A plain text in one style.
    static TextSpanView *plain(const UiText &text, TextStyleBuilder style, bool wrap = false, QWidget *parent = nullptr);

    void setBuilder(TextSpanBuilder builder);
    void setAlignment(Qt::Alignment alignment);
    // A wrapped text shows at most this many lines, the last cut with "…" (0: no limit).
    void setMaxLines(int maxLines);
    QString plainText() const;
    QList<TextSpan::Run> runs() const { return block().runs(); }
    // The text as laid out now (whole, before any cut to the line limit).
    const TextBlock &block() const;
    // What is drawn at `width`: the whole text, or its cut to the line limit.
    const TextBlock &shownAt(qreal width) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return m_wrap; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    TextSpanBuilder m_builder;
    bool m_wrap;
    Qt::Alignment m_alignment = Qt::AlignLeft | Qt::AlignVCenter;
    int m_maxLines = 0;
    mutable TextBlock m_block;
    // The last cut to the line limit, and the width and the runs it was made for.
    mutable TextBlock m_cut;
    mutable qreal m_cutWidth = -1;
    mutable QList<TextSpan::Run> m_cutFrom;
    // What the runs were built for.
    mutable const CustomColorScheme *m_builtScheme = nullptr;
    mutable TextTable m_builtTexts;
    mutable bool m_built = false;
};

} // namespace tovrik_ui

#pragma once

#include "tovrik/i18n/rich_text.h"
#include "tovrik_ui/utils/text_span_view.h"

#include <QPointer>

#include <functional>
#include <memory>

namespace tovrik {

class Translations;

// The highlighted stretches of a table's rich text get their styles here: `emphasis(i)` is the
// builder argument that keeps a stretch's own text in the i-th emphasis style, and
// `styledRun(text, i)` a run of the caller's own text (a name) in that style. The caller's text is
// plain text, never markup.
using RichEmphasis = std::function<RunBuilder(int styleIndex)>;
using RichTextRead = std::function<RichText(const Translations &t, const RichEmphasis &emphasis)>;

TextRun styledRun(const QString &text, int styleIndex);

// A table's rich text as the span of a kit view that builds its spans from the scheme (a card's
// description, a lettered point): the runs are read from the table of the view it is bound to,
// each time the view builds the span, so they follow the language. Unstyled runs take the view's
// own style.
class RichTextSpan {
public:
    RichTextSpan(RichTextRead read, QList<tovrik_ui::TextStyleBuilder> emphases);

    tovrik_ui::TextSpanBuilder builder() const;
    // The view that shows the span (set once it exists).
    void bindTo(tovrik_ui::KitWidget *view) const;

private:
    struct Shared {
        RichTextRead read;
        QList<tovrik_ui::TextStyleBuilder> emphases;
        QPointer<tovrik_ui::KitWidget> view;
    };
    std::shared_ptr<Shared> m_shared;
};

// A view of a rich text of the application's table in `base`, highlighted stretches in
// `emphases[i]`, wrapped to its width unless `wrap` is false.
tovrik_ui::TextSpanView *richTextView(RichTextRead read, tovrik_ui::TextStyleBuilder base, QList<tovrik_ui::TextStyleBuilder> emphases,
                                      bool wrap = true);

} // namespace tovrik

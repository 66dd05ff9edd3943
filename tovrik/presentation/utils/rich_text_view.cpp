/*
 * Turns a translated rich text into a kit text span. A view takes its span builder at construction
 * and can be bound only afterwards, so both reach the view through one shared block. Each build
 * reads the runs again from the bound view's table and styles the highlighted ones by index.
 */
#include "tovrik/presentation/utils/rich_text_view.h"

#include "tovrik/i18n/translations.h"

namespace tovrik {

using namespace tovrik_ui;

TextRun styledRun(const QString &text, int styleIndex) { return TextRun(text, true, QVariant(styleIndex)); }

RichTextSpan::RichTextSpan(RichTextRead read, QList<TextStyleBuilder> emphases)
    : m_shared(std::make_shared<Shared>(Shared{.read = std::move(read), .emphases = std::move(emphases), .view = {}}))
{
}

void RichTextSpan::bindTo(KitWidget *view) const { m_shared->view = view; }

TextSpanBuilder RichTextSpan::builder() const
{
    // Captures the shared block, not this object, so the builder keeps working after the
    // RichTextSpan is gone, as with the local one in richTextView.
    return [shared = m_shared](const CustomColorScheme &s) {
        TextSpan span{.text = UiText(), .style = std::nullopt, .children = {}};
        const Translations *table = shared->view ? shared->view->texts().as<Translations>() : nullptr;
        // Unbound, or with the view destroyed, the span stays empty.
        if (!table)
            return span;
        const RichEmphasis emphasis = [](int index) -> RunBuilder { return [index](const QString &text) { return styledRun(text, index); }; };
        for (const TextRun &run : shared->read(*table, emphasis).runs) {
            TextSpan child{.text = UiText(run.text), .style = std::nullopt, .children = {}};
            if (run.styled) {
                const int index = run.style.toInt();
                // With two emphases, index 2 or -1 leaves the child without a style of its own.
                if (index >= 0 && index < shared->emphases.size())
                    child.style = shared->emphases[index](s);
            }
            span.children.append(std::move(child));
        }
        return span;
    };
}

TextSpanView *richTextView(RichTextRead read, TextStyleBuilder base, QList<TextStyleBuilder> emphases, bool wrap)
{
    const RichTextSpan rich(std::move(read), std::move(emphases));
    auto *view = new TextSpanView(
        [inner = rich.builder(), base = std::move(base)](const CustomColorScheme &s) {
            TextSpan span = inner(s);
            span.style = base(s);
            return span;
        },
        wrap);
    rich.bindTo(view);
    return view;
}

} // namespace tovrik

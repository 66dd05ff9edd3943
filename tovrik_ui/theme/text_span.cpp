#include "tovrik_ui/theme/text_span.h"

namespace tovrik_ui {

namespace {
void collect(const TextSpan &span, const TextStyle &inherited, QList<TextSpan::Run> &runs)
{
    TextStyle own = span.style.value_or(inherited);
    if (!own.color)
        own.color = inherited.color;
    if (!span.text.isEmpty())
        runs.append({span.text, own});
    for (const TextSpan &child : span.children)
        collect(child, own, runs);
}
} // namespace

QList<TextSpan::Run> TextSpan::flatten(const TextStyle &inherited) const
{
    QList<Run> runs;
    collect(*this, inherited, runs);
    return runs;
}

QString TextSpan::plainText() const
{
    QString out = text;
    for (const TextSpan &child : children)
        out += child.plainText();
    return out;
}

} // namespace tovrik_ui

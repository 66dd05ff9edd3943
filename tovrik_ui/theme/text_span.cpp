/*
 * Walks a span tree depth first, a span's own text before its children, to give either styled runs
 * or bare text.
 */
#include "tovrik_ui/theme/text_span.h"

namespace tovrik_ui {

namespace {
void collect(const TextSpan &span, const TextStyle &inherited, const TextTable &texts, QList<TextSpan::Run> &runs)
{
    // A span's style replaces the inherited one whole, and only a missing colour is filled in:
    // bold 16 without a colour under red regular 14 gives bold 16 red.
    TextStyle own = span.style.value_or(inherited);
    if (!own.color)
        own.color = inherited.color;
    QString text = span.text.resolve(texts);
    // An empty span adds no run but still passes its style to its children.
    if (!text.isEmpty())
        runs.append({std::move(text), own});
    for (const TextSpan &child : span.children)
        collect(child, own, texts, runs);
}
} // namespace

QList<TextSpan::Run> TextSpan::flatten(const TextStyle &inherited, const TextTable &texts) const
{
    QList<Run> runs;
    collect(*this, inherited, texts, runs);
    return runs;
}

QString TextSpan::plainText(const TextTable &texts) const
{
    QString out = text.resolve(texts);
    for (const TextSpan &child : children)
        out += child.plainText(texts);
    return out;
}

} // namespace tovrik_ui

#pragma once

#include <QList>
#include <QMetaType>
#include <QString>
#include <QVariant>

#include <functional>

namespace tovrik {

// One run of a rich text. Constant runs come from the text table and take the style of the text
// that shows them; styled runs are the ones a caller supplied (a builder's answer or a span).
struct TextRun {
    TextRun() = default;
    TextRun(QString text, bool styled = false, QVariant style = {}) // NOLINT(google-explicit-constructor)
        : text(std::move(text)), styled(styled), style(std::move(style))
    {
    }

    QString text;
    bool styled = false;
    // The caller's own style for the run (for example a text style of the UI kit); the texts
    // never look at it.
    QVariant style;

    friend bool operator==(const TextRun &a, const TextRun &b)
    {
        return a.text == b.text && a.styled == b.styled && a.style == b.style;
    }
};

// Makes the styled run for a highlighted stretch of a rich text, given that stretch's text.
using RunBuilder = std::function<TextRun(const QString &text)>;
// Makes the styled run that stands for a number of a rich text.
using NumberRunBuilder = std::function<TextRun(double n)>;

// A paragraph made of runs, in reading order.
struct RichText {
    QList<TextRun> runs;

    // The runs' texts joined.
    QString toPlainText() const;

    friend bool operator==(const RichText &a, const RichText &b) { return a.runs == b.runs; }
};

} // namespace tovrik

Q_DECLARE_METATYPE(tovrik::TextRun)
Q_DECLARE_METATYPE(tovrik::RunBuilder)
Q_DECLARE_METATYPE(tovrik::NumberRunBuilder)
Q_DECLARE_METATYPE(tovrik::RichText)

/*
 * Makes item-code stems from names and shortens, capitalises or joins texts. A stem passes through
 * an ICU transliterator, then lower-casing, then one loop that maps and squeezes characters. The
 * other functions work on Qt strings alone.
 */
#include "tovrik/domain/text/string_extension.h"

#include <unicode/translit.h>
#include <unicode/unistr.h>

#include <memory>
#include <stdexcept>

namespace tovrik {

namespace {

// Latin letters (with their marks), combining marks and the circled Latin letters go through
// compatibility decomposition, lose their marks and are folded to ASCII; every other character is
// left as it is. One instance per thread: a transliterator is not meant for concurrent use.
const icu::Transliterator &diacriticsRemover()
{
    // Built on a thread's first call and reused by its later ones. If building throws, the
    // initialisation does not count as done and the next call tries again.
    thread_local const std::unique_ptr<icu::Transliterator> instance = [] {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::Transliterator> t(icu::Transliterator::createInstance(
            icu::UnicodeString(u"[[:Latin:][\\u0300-\\u036F][\\u24B6-\\u24E9]] NFKD; [:Mn:] Remove; NFC; Latin-ASCII"),
            UTRANS_FORWARD, status));
        if (U_FAILURE(status) || !t)
            throw std::runtime_error(std::string("ICU transliterator unavailable: ") + u_errorName(status));
        return t;
    }();
    return *instance;
}

QString removeDiacritics(const QString &text)
{
    // The constructor copies the units, so the transliteration in place leaves the caller's text
    // unchanged.
    icu::UnicodeString u(reinterpret_cast<const UChar *>(text.utf16()), static_cast<int32_t>(text.size()));
    diacriticsRemover().transliterate(u);
    return QString(reinterpret_cast<const QChar *>(u.getBuffer()), u.length());
}

bool isCodeCharacter(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') || c == u'-';
}

} // namespace

QString StringExtension::toIdentificationFormat(const QString &text)
{
    // Marks must go before the filter below, which would turn an accented letter into "-" instead
    // of keeping its base letter.
    const QString lowered = removeDiacritics(text).toLower();
    QString result;
    result.reserve(lowered.size());
    for (const QChar c : lowered) {
        const QChar mapped = isCodeCharacter(c) ? c : QChar(u'-');
        // Dashes of the text and dashes standing for other characters are treated alike, so "a -
        // b" gives "a-b".
        if (mapped == u'-' && (result.isEmpty() || result.back() == u'-'))
            continue; // squeeze runs and drop leading "-"
        result.append(mapped);
    }
    while (result.endsWith(u'-'))
        result.chop(1);
    return result;
}

QString StringExtension::clipToMaxNCharacters(const QString &text, qsizetype n)
{
    if (text.size() <= n)
        return text;
    // Three units are kept free for the dots. Trimming can make the result shorter than n: "Big
    // blue box" with n = 7 gives "Big...", 6 units.
    return text.left(n - 3).trimmed() + QStringLiteral("...");
}

QString StringExtension::clipToMaxNaCharactersFromBack(const QString &text, qsizetype n)
{
    if (text.size() <= n)
        return text;
    // With 10 units and n = 6 the copy starts at position 7, and 3 units follow the dots. Blanks
    // are not trimmed here.
    return QStringLiteral("...") + text.mid(text.size() - n + 3);
}

QString StringExtension::capitalize(const QString &text)
{
    if (text.isEmpty())
        return text;
    return text.left(1).toUpper() + text.mid(1).toLower();
}

QString StringExtension::capitalizeAll(const QString &text)
{
    // Adjacent blanks yield empty pieces, which capitalize returns as they are, so the join
    // restores each blank.
    QStringList pieces = text.split(u' ');
    for (QString &piece : pieces)
        piece = capitalize(piece);
    return pieces.join(u' ');
}

QString StringListExtension::joinWithMore(const QStringList &names)
{
    if (names.size() <= 4)
        return names.join(QStringLiteral(", "));
    // Five names give the first four and " +1".
    return names.mid(0, 4).join(QStringLiteral(", ")) + QStringLiteral(" +") + QString::number(names.size() - 4);
}

} // namespace tovrik

#include "tovrik/infrastructure/import/import_file_decoder.h"

#include "tovrik/domain/errors/import_errors.h"

#include <uchardet.h>
#include <unicode/ucnv.h>

#include <memory>

namespace tovrik {

namespace {

// The whole content in the ICU converter `name`, or nothing when a byte sequence is illegal or
// unmapped (no substitution characters are ever made).
std::optional<QString> decodeStrictly(const char *name, const char *data, qsizetype size)
{
    if (size == 0)
        return QString();
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<UConverter, decltype(&ucnv_close)> converter(ucnv_open(name, &status), &ucnv_close);
    if (U_FAILURE(status))
        return std::nullopt;
    ucnv_setToUCallBack(converter.get(), UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
    if (U_FAILURE(status))
        return std::nullopt;
    // No encoding read here makes more UTF-16 units than it has bytes.
    QString text(size, Qt::Uninitialized);
    const int32_t length =
        ucnv_toUChars(converter.get(), reinterpret_cast<UChar *>(text.data()), int32_t(size), data, int32_t(size), &status);
    if (U_FAILURE(status))
        return std::nullopt;
    text.truncate(length);
    return text;
}

struct Candidate {
    QString name;
    QString text;
    qsizetype letters = 0;
};

// Whether a single-byte reading is plausible text, and how many of its non-ASCII characters are
// letters.
std::optional<qsizetype> plausibleLetters(const QString &text)
{
    qsizetype letters = 0;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u < 0x80)
            continue;
        if (u <= 0x9F || u == 0xFFFD)
            return std::nullopt;
        if (c.isLetterOrNumber() || c.isMark())
            ++letters;
    }
    return letters;
}

QString detectorProposal(const QByteArray &bytes)
{
    std::unique_ptr<std::remove_pointer_t<uchardet_t>, decltype(&uchardet_delete)> detector(uchardet_new(), &uchardet_delete);
    if (!detector || uchardet_handle_data(detector.get(), bytes.constData(), size_t(bytes.size())) != 0)
        return {};
    uchardet_data_end(detector.get());
    return QString::fromLatin1(uchardet_get_charset(detector.get()));
}

foundation::Either<RepositoryErrorPtr, DecodedImportText> parseError()
{
    return foundation::Left(RepositoryErrorPtr(std::make_shared<ImportFileParseError>()));
}

foundation::Either<RepositoryErrorPtr, DecodedImportText> withMark(const QByteArray &bytes, int markLength, const char *encoding)
{
    const auto text = decodeStrictly(encoding, bytes.constData() + markLength, bytes.size() - markLength);
    if (!text)
        return parseError();
    return foundation::Right(DecodedImportText{*text, QString::fromLatin1(encoding)});
}

// Whether the content holds a byte that ISO-8859-2 reads as one of its own letters where
// Windows-1250 reads something else: Czech š, ť, ž, Š, Ť, Ž sit there (B9, BB, BE, A9, AB, AE),
// while Windows-1250 keeps them in 8A to 9E, which ISO-8859-2 does not define as text.
bool hasIso88592Evidence(const QByteArray &bytes)
{
    static const QString iso = *decodeStrictly("ISO-8859-2", "\xA1\xA2\xA3\xA4\xA5\xA6\xA7\xA8\xA9\xAA\xAB\xAC\xAD\xAE\xAF"
                                                             "\xB0\xB1\xB2\xB3\xB4\xB5\xB6\xB7\xB8\xB9\xBA\xBB\xBC\xBD\xBE\xBF", 31);
    static const QString windows = *decodeStrictly("windows-1250", "\xA1\xA2\xA3\xA4\xA5\xA6\xA7\xA8\xA9\xAA\xAB\xAC\xAD\xAE\xAF"
                                                                     "\xB0\xB1\xB2\xB3\xB4\xB5\xB6\xB7\xB8\xB9\xBA\xBB\xBC\xBD\xBE\xBF", 31);
    for (const char byte : bytes) {
        const int index = int(static_cast<unsigned char>(byte)) - 0xA1;
        if (index < 0 || index > 30)
            continue;
        if (iso.at(index).isLetter() && iso.at(index) != windows.at(index))
            return true;
    }
    return false;
}

// The reading taken among the candidates with the most letters (`best`). Short Czech files often
// read as letters in several Latin pages alike; the detector guesses poorly on a few lines, so
// among the Latin pages the order is fixed: ISO-8859-2 only on evidence of its own letters,
// otherwise Windows-1250 before Windows-1252 and ISO-8859-1. Ties with other scripts go to the
// detector's proposal, else to the first candidate in the order of preference.
const Candidate *chooseCandidate(const QList<Candidate> &candidates, qsizetype best, const QByteArray &bytes)
{
    const auto winner = [&](const char *name) -> const Candidate * {
        for (const Candidate &candidate : candidates) {
            if (candidate.letters == best && candidate.name.compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
                return &candidate;
        }
        return nullptr;
    };
    if (const Candidate *iso = winner("ISO-8859-2"); iso && hasIso88592Evidence(bytes))
        return iso;
    const QString proposal = detectorProposal(bytes);
    static const QStringList latinPages{QStringLiteral("windows-1250"), QStringLiteral("windows-1252"), QStringLiteral("ISO-8859-2"),
                                        QStringLiteral("ISO-8859-1")};
    const bool latinProposal = proposal.isEmpty() || latinPages.contains(proposal, Qt::CaseInsensitive);
    if (const Candidate *windows = winner("windows-1250"); windows && latinProposal)
        return windows;
    if (const Candidate *proposed = winner(proposal.toLatin1().constData()))
        return proposed;
    for (const Candidate &candidate : candidates) {
        if (candidate.letters == best)
            return &candidate;
    }
    return &candidates.first();
}

// Whether the content looks like UTF-16 without its byte-order mark: a text file holds no NUL
// bytes, but UTF-16 of Latin text has one in every other byte.
bool looksLikeUnmarkedUtf16(const QByteArray &bytes)
{
    if (bytes.size() < 4 || !bytes.contains('\0'))
        return false;
    qsizetype zeros[2] = {0, 0};
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (bytes.at(i) == '\0')
            ++zeros[i % 2];
    }
    const qsizetype half = bytes.size() / 2;
    return zeros[0] * 4 >= half || zeros[1] * 4 >= half;
}

} // namespace

const QStringList &ImportFileDecoder::fallbackEncodings()
{
    static const QStringList encodings{
        QStringLiteral("windows-1250"), QStringLiteral("windows-1252"), QStringLiteral("windows-1251"), QStringLiteral("ISO-8859-2"),
        QStringLiteral("windows-1254"), QStringLiteral("windows-1253"), QStringLiteral("windows-1256"), QStringLiteral("ISO-8859-1"),
    };
    return encodings;
}

QString ImportFileDecoder::displayName(const std::optional<QString> &encoding)
{
    if (!encoding)
        return QStringLiteral("UTF-8");
    if (encoding->startsWith(QLatin1String("windows-")))
        return QStringLiteral("Windows-") + encoding->mid(8);
    return *encoding;
}

RepositoryErrorPtr ImportFileDecoder::sizeError(qint64 size)
{
    return size > kMaxFileBytes ? std::make_shared<ImportFileTooLargeError>() : nullptr;
}

foundation::Either<RepositoryErrorPtr, DecodedImportText> ImportFileDecoder::decode(const QByteArray &original)
{
    if (const RepositoryErrorPtr tooLarge = sizeError(original.size()))
        return foundation::Left(tooLarge);
    QByteArray bytes = original;
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    const bool marked = bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF") || bytes.startsWith(QByteArrayLiteral("\x00\x00\xFE\xFF"));
    if (!marked && looksLikeUnmarkedUtf16(bytes))
        return foundation::Left(RepositoryErrorPtr(std::make_shared<ImportUnmarkedUtf16Error>()));
    if (const auto utf8 = decodeStrictly("UTF-8", bytes.constData(), bytes.size()))
        return foundation::Right(DecodedImportText{*utf8, std::nullopt});

    if (bytes.startsWith(QByteArrayLiteral("\x00\x00\xFE\xFF")))
        return withMark(bytes, 4, "UTF-32BE");
    if (bytes.startsWith("\xFF\xFE"))
        return withMark(bytes, 2, "UTF-16LE");
    if (bytes.startsWith("\xFE\xFF"))
        return withMark(bytes, 2, "UTF-16BE");

    QList<Candidate> candidates;
    qsizetype best = -1;
    for (const QString &name : fallbackEncodings()) {
        const auto text = decodeStrictly(name.toLatin1().constData(), bytes.constData(), bytes.size());
        if (!text)
            continue;
        const auto letters = plausibleLetters(*text);
        if (!letters)
            continue;
        candidates.append({name, *text, *letters});
        best = std::max(best, *letters);
    }
    if (candidates.isEmpty()) {
        const auto latin1 = decodeStrictly("ISO-8859-1", bytes.constData(), bytes.size());
        if (!latin1)
            return parseError();
        return foundation::Right(DecodedImportText{*latin1, QStringLiteral("ISO-8859-1")});
    }
    const Candidate *chosen = chooseCandidate(candidates, best, bytes);
    return foundation::Right(DecodedImportText{chosen->text, chosen->name});
}

} // namespace tovrik

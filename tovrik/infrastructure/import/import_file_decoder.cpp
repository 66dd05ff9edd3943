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

} // namespace

const QStringList &ImportFileDecoder::fallbackEncodings()
{
    static const QStringList encodings{
        QStringLiteral("windows-1250"), QStringLiteral("windows-1252"), QStringLiteral("windows-1251"), QStringLiteral("ISO-8859-2"),
        QStringLiteral("windows-1254"), QStringLiteral("windows-1253"), QStringLiteral("windows-1256"), QStringLiteral("ISO-8859-1"),
    };
    return encodings;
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
    const QString proposal = detectorProposal(bytes);
    const Candidate *chosen = nullptr;
    for (const Candidate &candidate : candidates) {
        if (candidate.letters != best)
            continue;
        if (!chosen)
            chosen = &candidate;
        if (candidate.name.compare(proposal, Qt::CaseInsensitive) == 0) {
            chosen = &candidate;
            break;
        }
    }
    return foundation::Right(DecodedImportText{chosen->text, chosen->name});
}

} // namespace tovrik

/*
 * Formats dates through ICU, keeping the formatter for each skeleton and locale in a per-thread
 * cache. formatDateSkeleton() fetches or makes the formatter and then formats the instant; a tag
 * that ICU rejects or a failed creation ends in an exception instead of a text.
 */
#include "foundation/date_skeleton_format.h"

#include <unicode/datefmt.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <QHash>

#include <memory>
#include <stdexcept>

namespace foundation {

namespace {

// Formatters are costly to make and not meant for concurrent use: one per skeleton and locale on
// each thread.
const icu::DateFormat &formatterFor(const QString &skeleton, const QString &localeTag)
{
    // Entries are never removed, so a returned reference stays valid until its thread ends.
    thread_local QHash<QString, std::shared_ptr<icu::DateFormat>> formatters;
    const QString key = skeleton + u'|' + localeTag;
    if (auto found = formatters.constFind(key); found != formatters.constEnd())
        return **found;
    UErrorCode status = U_ZERO_ERROR;
    const icu::Locale locale =
        localeTag.isEmpty() ? icu::Locale::getDefault() : icu::Locale::forLanguageTag(localeTag.toStdString(), status);
    if (U_FAILURE(status))
        throw std::invalid_argument("not a language tag: " + localeTag.toStdString());
    const icu::UnicodeString pattern(reinterpret_cast<const UChar *>(skeleton.utf16()), static_cast<int32_t>(skeleton.size()));
    std::shared_ptr<icu::DateFormat> formatter(icu::DateFormat::createInstanceForSkeleton(pattern, locale, status));
    if (U_FAILURE(status) || !formatter)
        throw std::runtime_error(std::string("ICU date format unavailable: ") + u_errorName(status));
    // Stored only after both checks, so a failed creation is tried again on the next call.
    formatters.insert(key, formatter);
    return *formatter;
}

} // namespace

QString formatDateSkeleton(const DateTime &value, const QString &skeleton, const QString &localeTag)
{
    icu::UnicodeString text;
    // ICU takes milliseconds since the epoch, so the value's UTC mark has no effect on the text.
    formatterFor(skeleton, localeTag).format(static_cast<UDate>(value.millisecondsSinceEpoch()), text);
    return QString(reinterpret_cast<const QChar *>(text.getBuffer()), text.length());
}

} // namespace foundation

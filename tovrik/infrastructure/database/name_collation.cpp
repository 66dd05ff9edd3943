#include "tovrik/infrastructure/database/name_collation.h"

#include "replivo/database/sqlite_exception.h"

#include <sqlite3.h>
#include <unicode/ucol.h>

#include <atomic>
#include <cstring>
#include <mutex>

namespace tovrik {

namespace {

std::mutex &languageMutex()
{
    static std::mutex mutex;
    return mutex;
}

QString &languageCode()
{
    static QString code;
    return code;
}

// Moves on with every language change; each connection's collator compares it with its own.
std::atomic<int> &languageGeneration()
{
    static std::atomic<int> generation{0};
    return generation;
}

// One collator per connection: a connection is used by one thread at a time, an ICU collator
// must not be shared between threads.
struct ConnectionNameCollator {
    int generation = -1;
    UCollator *collator = nullptr;

    ~ConnectionNameCollator()
    {
        if (collator)
            ucol_close(collator);
    }

    UCollator *current()
    {
        const int now = languageGeneration().load(std::memory_order_acquire);
        if (now == generation)
            return collator;
        if (collator)
            ucol_close(collator);
        const QByteArray locale = nameCollationLanguage().toLatin1();
        UErrorCode status = U_ZERO_ERROR;
        collator = ucol_open(locale.constData(), &status);
        if (U_FAILURE(status)) {
            if (collator)
                ucol_close(collator);
            collator = nullptr;
        }
        generation = now;
        return collator;
    }
};

int compareBytes(int leftSize, const void *left, int rightSize, const void *right)
{
    const int common = std::memcmp(left, right, size_t(std::min(leftSize, rightSize)));
    if (common != 0)
        return common;
    return leftSize - rightSize;
}

int compareNames(void *state, int leftSize, const void *left, int rightSize, const void *right)
{
    if (UCollator *collator = static_cast<ConnectionNameCollator *>(state)->current()) {
        UErrorCode status = U_ZERO_ERROR;
        const UCollationResult order = ucol_strcollUTF8(collator, static_cast<const char *>(left), leftSize,
                                                        static_cast<const char *>(right), rightSize, &status);
        // Names the language holds equal keep one order: by their bytes.
        if (U_SUCCESS(status) && order != UCOL_EQUAL)
            return order == UCOL_LESS ? -1 : 1;
    }
    return compareBytes(leftSize, left, rightSize, right);
}

void dropNameCollator(void *state)
{
    delete static_cast<ConnectionNameCollator *>(state);
}

int registerNameCollationOn(sqlite3 *db, char **, const sqlite3_api_routines *)
{
    auto *state = new ConnectionNameCollator;
    const int rc = sqlite3_create_collation_v2(db, kNameCollation, SQLITE_UTF8, state, compareNames, dropNameCollator);
    // A failed registration leaves its state to the caller.
    if (rc != SQLITE_OK)
        delete state;
    return rc;
}

} // namespace

QString nameOrderOf(const QString &column)
{
    return column + QStringLiteral(" COLLATE ") + QLatin1String(kNameCollation);
}

void registerNameCollation()
{
    // The automatic-extension entry point is declared without arguments.
    const int rc = sqlite3_auto_extension(reinterpret_cast<void (*)()>(registerNameCollationOn));
    if (rc != SQLITE_OK)
        throw replivo::SqliteException(rc, QStringLiteral("Could not register the collation %1").arg(QLatin1String(kNameCollation)));
}

void setNameCollationLanguage(const QString &language)
{
    {
        std::lock_guard lock(languageMutex());
        if (languageCode() == language)
            return;
        languageCode() = language;
    }
    languageGeneration().fetch_add(1, std::memory_order_release);
}

QString nameCollationLanguage()
{
    std::lock_guard lock(languageMutex());
    return languageCode();
}

} // namespace tovrik

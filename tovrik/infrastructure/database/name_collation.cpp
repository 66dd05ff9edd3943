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

UCollator *openCollator(const QByteArray &locale)
{
    UErrorCode status = U_ZERO_ERROR;
    UCollator *collator = ucol_open(locale.constData(), &status);
    if (U_FAILURE(status)) {
        if (collator)
            ucol_close(collator);
        return nullptr;
    }
    return collator;
}

// One collator per connection: a connection is used by one thread at a time, an ICU collator
// must not be shared between threads.
struct ConnectionNameCollator {
    int generation = -1;
    UCollator *collator = nullptr;

    UCollator *current()
    {
        const int now = languageGeneration().load(std::memory_order_acquire);
        if (now == generation)
            return collator;
        if (collator)
            ucol_close(collator);
        collator = openCollator(nameCollationLanguage().toLatin1());
        generation = now;
        return collator;
    }

    // The collator of `language`, for name_sort_key: the language the caller records with the keys.
    UCollator *forLanguage(const QByteArray &language)
    {
        if (keyCollator && language == keyLanguage)
            return keyCollator;
        if (keyCollator)
            ucol_close(keyCollator);
        keyCollator = openCollator(language);
        keyLanguage = language;
        return keyCollator;
    }

    ~ConnectionNameCollator()
    {
        if (collator)
            ucol_close(collator);
        if (keyCollator)
            ucol_close(keyCollator);
    }

private:
    UCollator *keyCollator = nullptr;
    QByteArray keyLanguage;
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

// A NULL name gives the empty BLOB, which sorts first as NULL does.
void nameSortKey(sqlite3_context *context, int, sqlite3_value **argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_zeroblob(context, 0);
        return;
    }
    const auto *name = reinterpret_cast<const char *>(sqlite3_value_text(argv[0]));
    const int nameSize = sqlite3_value_bytes(argv[0]);
    const QByteArray language(reinterpret_cast<const char *>(sqlite3_value_text(argv[1])), sqlite3_value_bytes(argv[1]));
    QByteArray key;
    if (UCollator *collator = static_cast<ConnectionNameCollator *>(sqlite3_user_data(context))->forLanguage(language)) {
        const QString text = QString::fromUtf8(name, nameSize);
        const auto *units = reinterpret_cast<const UChar *>(text.utf16());
        key.resize(qsizetype(text.size()) * 4 + 16);
        int size = ucol_getSortKey(collator, units, int(text.size()), reinterpret_cast<uint8_t *>(key.data()), int(key.size()));
        if (size > key.size()) {
            key.resize(size);
            size = ucol_getSortKey(collator, units, int(text.size()), reinterpret_cast<uint8_t *>(key.data()), int(key.size()));
        }
        // The size counts the key's closing zero, which no other byte of a key is: a key that is
        // the start of another sorts first, as its name does.
        key.resize(size);
    }
    if (key.isEmpty())
        key.append('\0');
    // Names the language holds equal have equal keys: their bytes follow, as ui_name compares them.
    key.append(name, nameSize);
    sqlite3_result_blob(context, key.constData(), int(key.size()), SQLITE_TRANSIENT);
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
    if (rc != SQLITE_OK) {
        delete state;
        return rc;
    }
    // The function shares the collation's state, which the collation's registration owns.
    return sqlite3_create_function_v2(db, kNameSortKeyFunction, 2, SQLITE_UTF8, state, nameSortKey, nullptr, nullptr, nullptr);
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

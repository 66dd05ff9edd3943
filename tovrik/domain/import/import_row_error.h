#pragma once

#include <QHashFunctions>
#include <QString>

namespace tovrik {

class Translations;

enum class ImportRowErrorKind {
    nameRequired,
    invalidQuantity,
    invalidType,
    parentNotFound,
    locationNotFound,
    typeNotFound,
    tagNotFound,
    duplicateLabel,
    duplicateCode,
};

// A problem of one import row found by the validation. A plain value: the kind and the one text
// it carries (a name, a code or the type cell as written; empty for the kinds that carry none),
// so rows holding errors compare and copy as values. Each kind is a class of its own to build and
// to test for: `error.is<ImportLocationNotFoundError>()`.
class ImportRowError {
public:
    ImportRowErrorKind kind() const { return m_kind; }
    const QString &value() const { return m_value; }

    template <typename Kind>
    bool is() const
    {
        return m_kind == Kind::kKind;
    }

    // The text of the `importCsv.errors` group of the table.
    QString message(const Translations &translations) const;
    // "ImportTagNotFoundError(Red)", or the class name alone for the kinds without a value.
    QString toString() const;

    friend bool operator==(const ImportRowError &, const ImportRowError &) = default;
    friend size_t qHash(const ImportRowError &error, size_t seed = 0) { return qHashMulti(seed, int(error.m_kind), error.m_value); }

protected:
    ImportRowError(ImportRowErrorKind kind, QString value) : m_kind(kind), m_value(std::move(value)) {}

private:
    ImportRowErrorKind m_kind;
    QString m_value;
};

#define TOVRIK_IMPORT_ROW_ERROR(Class, Kind)                                          \
    class Class final : public ImportRowError {                                       \
    public:                                                                           \
        static constexpr ImportRowErrorKind kKind = ImportRowErrorKind::Kind;         \
        Class() : ImportRowError(kKind, QString()) {}                                 \
    };
#define TOVRIK_IMPORT_ROW_ERROR_WITH_VALUE(Class, Kind)                               \
    class Class final : public ImportRowError {                                       \
    public:                                                                           \
        static constexpr ImportRowErrorKind kKind = ImportRowErrorKind::Kind;         \
        explicit Class(QString value) : ImportRowError(kKind, std::move(value)) {}    \
    };

TOVRIK_IMPORT_ROW_ERROR(ImportNameRequiredError, nameRequired)
TOVRIK_IMPORT_ROW_ERROR(ImportInvalidQuantityError, invalidQuantity)
// Carries the type cell as written ("(empty)" is shown for an empty cell).
TOVRIK_IMPORT_ROW_ERROR_WITH_VALUE(ImportInvalidTypeError, invalidType)
TOVRIK_IMPORT_ROW_ERROR_WITH_VALUE(ImportParentNotFoundError, parentNotFound)
TOVRIK_IMPORT_ROW_ERROR_WITH_VALUE(ImportLocationNotFoundError, locationNotFound)
TOVRIK_IMPORT_ROW_ERROR_WITH_VALUE(ImportTypeNotFoundError, typeNotFound)
TOVRIK_IMPORT_ROW_ERROR_WITH_VALUE(ImportTagNotFoundError, tagNotFound)
TOVRIK_IMPORT_ROW_ERROR_WITH_VALUE(ImportDuplicateLabelError, duplicateLabel)
// Carries the code as written.
TOVRIK_IMPORT_ROW_ERROR_WITH_VALUE(ImportDuplicateCodeError, duplicateCode)

#undef TOVRIK_IMPORT_ROW_ERROR
#undef TOVRIK_IMPORT_ROW_ERROR_WITH_VALUE

} // namespace tovrik

#pragma once

#include "tovrik/domain/errors/repository_error.h"

#include <QStringList>

namespace tovrik {

// File-level failures of the CSV import.

// The file could not be read as CSV.
class ImportFileParseError final : public RepositoryError {
public:
    DynamicErrorMessage errorMessage(const Translations &translations) const override;
    QString toString() const override { return QStringLiteral("ImportFileParseError"); }
};

// The most an import reads of a file.
inline constexpr qint64 kMaxImportFileBytes = qint64(32) * 1024 * 1024;

// The file is larger than an import reads (told by its size before its bytes are read, or when
// reading finds more); the message names the limit.
class ImportFileTooLargeError final : public RepositoryError {
public:
    DynamicErrorMessage errorMessage(const Translations &translations) const override;
    QString toString() const override { return QStringLiteral("ImportFileTooLargeError"); }
};

// The content is UTF-16 without a byte-order mark (as some tools save "Unicode text"), which
// cannot be told from other encodings safely.
class ImportUnmarkedUtf16Error final : public RepositoryError {
public:
    DynamicErrorMessage errorMessage(const Translations &translations) const override;
    QString toString() const override { return QStringLiteral("ImportUnmarkedUtf16Error"); }
};

// The header's cells are separated by tabs rather than by "," or ";".
class ImportTabSeparatedError final : public RepositoryError {
public:
    DynamicErrorMessage errorMessage(const Translations &translations) const override;
    QString toString() const override { return QStringLiteral("ImportTabSeparatedError"); }
};

// A quoted field opens on `line` (counting from 1) and is never closed.
class ImportUnclosedQuoteError final : public RepositoryError {
public:
    explicit ImportUnclosedQuoteError(int line) : m_line(line) {}

    int line() const { return m_line; }

    DynamicErrorMessage errorMessage(const Translations &translations) const override;
    QString toString() const override { return QStringLiteral("ImportUnclosedQuoteError(line: %1)").arg(m_line); }

private:
    int m_line;
};

// The file is empty or holds no data rows.
class ImportFileTooShortError final : public RepositoryError {
public:
    DynamicErrorMessage errorMessage(const Translations &translations) const override;
    QString toString() const override { return QStringLiteral("ImportFileTooShortError"); }
};

// Required columns are missing; the names in the order they are required.
class ImportMissingColumnsError final : public RepositoryError {
public:
    explicit ImportMissingColumnsError(QStringList columns) : m_columns(std::move(columns)) {}

    const QStringList &columns() const { return m_columns; }

    DynamicErrorMessage errorMessage(const Translations &translations) const override;
    QString toString() const override;

private:
    QStringList m_columns;
};

// More data rows than allowed.
class ImportTooManyRowsError final : public RepositoryError {
public:
    ImportTooManyRowsError(int count, int max) : m_count(count), m_max(max) {}

    int count() const { return m_count; }
    int max() const { return m_max; }

    DynamicErrorMessage errorMessage(const Translations &translations) const override;
    QString toString() const override;

private:
    int m_count;
    int m_max;
};

} // namespace tovrik

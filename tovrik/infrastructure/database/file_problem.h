#pragma once

#include "tovrik/domain/errors/file_problem.h"

#include <QString>

#include <exception>
#include <optional>
#include <stdexcept>

namespace tovrik {

// What `failure`, met while using `file`, says of the file: SQLite's result codes and the file
// system's error codes first, then what the file system says now (no permission to enter, read or
// write; no space left; something other than a folder where the folder belongs). None when
// neither tells a cause a user can act on.
std::optional<FileProblem> fileProblemOf(const std::exception_ptr &failure, const QString &file, bool isFolder = false);

// A register file that held data at an earlier start and is empty or missing now: start-up stops
// rather than make an empty register in its place, where the user would put back a backup.
class RegisterEmptiedError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Throws RegisterEmptiedError when the mark is there and the file is empty or missing.
void checkRegisterNotEmptied(const QString &databaseFile);
// Sets the mark when the file holds anything; a mark that cannot be written is left out.
void markRegisterPresent(const QString &databaseFile);

} // namespace tovrik

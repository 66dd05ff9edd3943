#pragma once

namespace tovrik {

class RepositoryError;

// Whether `error` is a database failure whose cause the user can act on, a full disk or a damaged
// file: its message then names that cause instead of a general one.
bool tellsActionableCause(const RepositoryError &error);

} // namespace tovrik

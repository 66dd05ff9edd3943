/*
 * Keeps the unwrapped exception with its description; m_exception must stay declared before
 * m_text, which is made from it.
 */
#include "tovrik/domain/errors/caught_error.h"

#include "foundation/stream.h"

namespace tovrik {

CaughtError::CaughtError(std::exception_ptr exception)
    : m_exception(foundation::unwrapException(exception)), m_text(foundation::describeException(m_exception))
{
}

} // namespace tovrik

/*
 * Expands the error list a second time, to define the errorMessage that each class of the list
 * declares.
 */
#include "tovrik/domain/errors/auth_error.h"

#include "tovrik/i18n/translations.h"

namespace tovrik {

// The key is used as a method name: InvalidOtpError calls t.error().authInvalidOtp(), so a key
// without such a method does not compile.
#define TOVRIK_DEFINE_AUTH_ERROR_MESSAGE(Name, textKey)                                            \
    DynamicErrorMessage Name::errorMessage(const Translations &t) const                           \
    {                                                                                              \
        return DynamicErrorMessage::copyOf(t.error().textKey());                                   \
    }
TOVRIK_AUTH_ERRORS(TOVRIK_DEFINE_AUTH_ERROR_MESSAGE)
#undef TOVRIK_DEFINE_AUTH_ERROR_MESSAGE

} // namespace tovrik

/*
 * Asks the failure presenter to present a stream failure, then uses its line for a known failure
 * and the translated fallback otherwise.
 */
#include "tovrik/presentation/extensions/failure_text.h"

#include "tovrik/presentation/localised.h"

#include "tovrik_ui/screen/failure_presenter.h"

namespace tovrik {

tovrik_ui::UiText failureText(const foundation::StreamError &failure)
{
    const tovrik_ui::ShownError shown = tovrik_ui::FailurePresenter::present(failure.error, failure.stackTrace);
    return shown.known ? shown.line() : localised(&Translations::unknownError);
}

} // namespace tovrik

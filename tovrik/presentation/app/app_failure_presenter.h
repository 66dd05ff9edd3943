#pragma once

#include "foundation/logging/logger.h"
#include "tovrik_ui/screen/failure_presenter.h"

namespace tovrik {

// How the application shows a failure: the error family's own title and description from the
// tree's text table (an unexpected error's texts for anything else), the details to `logger`.
tovrik_ui::FailurePresenter::Present appFailurePresenter(foundation::LoggerPtr logger);

} // namespace tovrik

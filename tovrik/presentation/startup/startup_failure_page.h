#pragma once

#include "tovrik/domain/errors/file_problem.h"
#include "tovrik/presentation/startup/startup_page.h"
#include "tovrik_ui/screen/failure_presenter.h"

#include <functional>
#include <optional>

namespace tovrik {

class Translations;

// What the window shows when start-up stops: the failed step and, when a file of the data folder
// was the cause, the cause in plain words, the file and what the user can do; otherwise the
// failure's localised title and description, and that the details are in the log.
class StartupFailurePage : public StartupPage {
    Q_OBJECT
public:
    // The step's name in the table's language.
    using StepName = std::function<QString(const Translations &)>;

    StartupFailurePage(StepName step, const tovrik_ui::ShownError &error, std::optional<FileProblem> problem,
                       tovrik_ui::TextTable texts, bool dark, QWidget *parent = nullptr);
};

} // namespace tovrik

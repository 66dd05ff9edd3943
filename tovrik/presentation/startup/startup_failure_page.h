#pragma once

#include "tovrik_ui/screen/failure_presenter.h"
#include "tovrik_ui/texts/text_table.h"

#include <QWidget>

#include <functional>

namespace tovrik_ui {
class AppTheme;
}

namespace tovrik {

class Translations;

// What the window shows when start-up stops: the failed step and the failure's localised title
// and description; the details are in the log. Carries its own theme (the platform's light or
// dark scheme) and text table, as nothing else has been set up.
class StartupFailurePage : public QWidget {
    Q_OBJECT
public:
    // The step's name in the table's language.
    using StepName = std::function<QString(const Translations &)>;

    StartupFailurePage(StepName step, const tovrik_ui::ShownError &error, tovrik_ui::TextTable texts,
                       bool dark, QWidget *parent = nullptr);

    tovrik_ui::AppTheme &theme() const { return *m_theme; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    tovrik_ui::AppTheme *m_theme;
};

} // namespace tovrik

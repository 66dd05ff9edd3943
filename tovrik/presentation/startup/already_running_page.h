#pragma once

#include "tovrik_ui/texts/text_table.h"

#include <QWidget>

namespace tovrik_ui {
class AppTheme;
}

namespace tovrik {

// What a second start on a profile shows when the copy already running there does not answer its
// request to come to the front: that Ordova is already running. It touches none of the data.
// Carries its own theme and text table, as nothing else has been set up.
class AlreadyRunningPage : public QWidget {
    Q_OBJECT
public:
    AlreadyRunningPage(tovrik_ui::TextTable texts, bool dark, QWidget *parent = nullptr);

    tovrik_ui::AppTheme &theme() const { return *m_theme; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    tovrik_ui::AppTheme *m_theme;
};

} // namespace tovrik

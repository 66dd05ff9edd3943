#pragma once

#include "tovrik_ui/texts/text_table.h"

#include <QWidget>

namespace tovrik_ui {
class AppTheme;
}

namespace tovrik {

// A page the window shows when the application's own screens are not there (start-up stopped, or
// another copy runs): it carries its own theme (the platform's light or dark scheme) and text
// table, as nothing else has been set up, and shows one card of at most 560 wide, centred, a third
// of the way down.
class StartupPage : public QWidget {
    Q_OBJECT
public:
    tovrik_ui::AppTheme &theme() const { return *m_theme; }

protected:
    StartupPage(const QString &name, tovrik_ui::TextTable texts, bool dark, QWidget *parent);
    // Shows `card`; call once, from the page's constructor.
    void setCard(QWidget *card);
    void paintEvent(QPaintEvent *event) override;

private:
    tovrik_ui::AppTheme *m_theme;
};

} // namespace tovrik

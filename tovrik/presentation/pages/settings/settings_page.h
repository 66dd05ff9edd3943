#pragma once

#include "tovrik/presentation/pages/page_scaffold.h"

class QScrollArea;

namespace tovrik {

class SettingsPageBody;

// The settings route's page on narrow windows: the top bar titled "Settings" with its back
// button over the scrolling settings. Theme and language open sheets of their own.
class SettingsPage : public PageScaffold {
    Q_OBJECT
public:
    explicit SettingsPage(bool canPop = true, QWidget *parent = nullptr);

    SettingsPageBody *body() const { return m_body; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    SettingsPageBody *m_body;
    QScrollArea *m_scroll;
};

} // namespace tovrik

#pragma once

#include "tovrik/presentation/pages/scanning/camera_page.h"

#include <QPointer>
#include <QStringList>

#include <functional>

class QBoxLayout;

namespace tovrik_ui {
class CButton;
}

namespace tovrik {

// The code collection page: the camera collects every code it detects (each once, in the order
// first seen, vibrating at every detection); "Choose" closes the page and hands the collected
// codes to the caller. Going back hands nothing.
class ScanningPage : public CameraPage {
    Q_OBJECT
public:
    // `close` closes the page when it can be closed; `onBack` is the camera's back button.
    ScanningPage(std::function<void(const QStringList &)> onIdsScanned, bool allowMultiple, std::function<void()> close,
                 std::function<void()> onBack, QWidget *parent = nullptr);

    const QStringList &collectedCodes() const { return m_collected; }

private:
    void detected(const QString &code);
    void choose();
    void showCount();
    void showChoice();

    std::function<void(const QStringList &)> m_onIdsScanned;
    bool m_allowMultiple;
    std::function<void()> m_close;
    QStringList m_collected;
    QPointer<QBoxLayout> m_chipSlot;
    QPointer<tovrik_ui::CButton> m_choose;
};

} // namespace tovrik

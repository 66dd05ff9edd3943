#pragma once

#include "tovrik_ui/components/buttons/c_button.h"
#include "tovrik_ui/components/cards/surface_card.h"
#include "tovrik_ui/utils/shown_text.h"

#include <functional>

namespace tovrik {

struct NiimbotDevice;

// The button of a printer's tile: "Disconnect" for the connected printer, a disabled
// "Connecting..." with a small spinner while it connects, otherwise "Connect" (disabled without a
// connect action).
class NiimbotDeviceActionButton final : public tovrik_ui::CButton {
    Q_OBJECT
public:
    NiimbotDeviceActionButton(bool connected, bool connecting, std::function<void()> onConnect, std::function<void()> onDisconnect,
                              QWidget *parent = nullptr);
};

// One printer on a raised surface: a printer icon on a tinted square (green when connected), the
// printer's name in bold and its identifier below, and its NiimbotDeviceActionButton. Names and
// identifiers are shown as plain text on one line, cut with an ellipsis.
class NiimbotDeviceTile final : public tovrik_ui::SurfaceCard {
    Q_OBJECT
public:
    NiimbotDeviceTile(const NiimbotDevice &device, bool connected, bool connecting, std::function<void()> onConnect,
                      std::function<void()> onDisconnect, QWidget *parent = nullptr);

    const QString &deviceId() const { return m_deviceId; }
    bool isConnected() const { return m_connected; }
    NiimbotDeviceActionButton *actionButton() const { return m_button; }
    QColor accentColor() const;

protected:
    int arrange(int width, bool place) const override;
    void paintEvent(QPaintEvent *event) override;
    QString accessibleText() const override { return textOf(m_name.text()); }

private:
    struct Places {
        QRectF icon, name, id, button;
        int height = 0;
    };
    Places places(int width) const;

    QString m_deviceId;
    bool m_connected;
    tovrik_ui::ShownText m_name, m_id;
    NiimbotDeviceActionButton *m_button;
};

} // namespace tovrik

#pragma once

#include "tovrik_ui/components/cards/surface_card.h"
#include "tovrik_ui/utils/shown_text.h"

#include <QWidget>

namespace tovrik {

// The failure of the discovery page on a raised surface: a warning icon in red beside its text.
class DeviceDiscoveryErrorBanner final : public tovrik_ui::SurfaceCard {
    Q_OBJECT
public:
    explicit DeviceDiscoveryErrorBanner(const tovrik_ui::UiText &text, QWidget *parent = nullptr);

    QString text() const { return textOf(m_text.text()); }

protected:
    int arrange(int width, bool place) const override;
    void paintEvent(QPaintEvent *event) override;
    QString accessibleText() const override { return text(); }

private:
    QRectF textRect(int width) const;

    tovrik_ui::ShownText m_text;
};

// Bluetooth is off: the Bluetooth icon, "Bluetooth is not enabled", how to enable it, and
// "Enable Bluetooth", which opens the system's settings page of the application.
class BluetoothDisabledState final : public QWidget {
    Q_OBJECT
public:
    explicit BluetoothDisabledState(QWidget *parent = nullptr);
};

// No printer found: the Bluetooth icon and "No printers found".
class NoDevicesFoundState final : public QWidget {
    Q_OBJECT
public:
    explicit NoDevicesFoundState(QWidget *parent = nullptr);
};

} // namespace tovrik

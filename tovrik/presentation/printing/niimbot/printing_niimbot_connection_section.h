#pragma once

#include <QWidget>

#include <functional>

namespace tovrik_ui {
class CustomColorScheme;
}

namespace tovrik {

// The label printer's part of the print sheet. While a run prints it shows "Printing": the item
// of the label being printed and a bar with "3 / 5" and "60%". Otherwise "Connection": the
// connected printer's tile (its button disconnects), or "No device connected" with "Connect",
// which pushes the "Connect Printer" page onto the sheet (with a back button and the sheet's close
// callback).
class PrintingNiimbotConnectionSection final : public QWidget {
    Q_OBJECT
public:
    PrintingNiimbotConnectionSection(std::function<void()> onClose, const tovrik_ui::CustomColorScheme &colorScheme,
                                     QWidget *parent = nullptr);

private:
    void openDiscovery();

    std::function<void()> m_onClose;
    const tovrik_ui::CustomColorScheme *m_colorScheme;
};

} // namespace tovrik

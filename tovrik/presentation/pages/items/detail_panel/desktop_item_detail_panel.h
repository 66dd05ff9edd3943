#pragma once

#include "tovrik_ui/theme/kit_widget.h"

#include <QPointer>
#include <QString>

#include <optional>

namespace tovrik_ui {
class TimedAnimation;
}

namespace tovrik {

// The panel right of the item grid on wide desktop windows: the details of the selected item
// (selectedItemProvider), or an invitation to pick one. A 1-pixel divider line runs along its
// left edge. When the selection changes, the new content fades in over 150 ms while the old one
// fades out, so selecting another item fades the whole content over.
class DesktopItemDetailPanel : public tovrik_ui::KitWidget {
    Q_OBJECT
public:
    static constexpr int panelWidth = 494, crossFadeMs = 150;

    explicit DesktopItemDetailPanel(QWidget *parent = nullptr);
    ~DesktopItemDetailPanel() override;

    // The view shown now (DetailPanelEmptyState or DetailPanelItemDetails).
    QWidget *shownContent() const { return m_current; }

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void show(const std::optional<QString> &itemId);
    void applyFade(qreal value);
    void endFade();
    QRect contentRect() const;

    // What the shown content stands for: none for the empty state, else the item id.
    std::optional<QString> m_shownId;
    bool m_showsContent = false;
    QPointer<QWidget> m_current, m_outgoing;
    tovrik_ui::TimedAnimation *m_fade;
};

} // namespace tovrik

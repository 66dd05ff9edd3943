#pragma once

#include <QMargins>
#include <QWidget>

namespace tovrik_ui {

class CLabel;
class CSurface;

// The frame of a dashboard chart: its label, 12 below it a card surface (corner radius 12) with
// the content inside `padding`.
class CStatsSection : public QWidget {
    Q_OBJECT
public:
    CStatsSection(CLabel *label, QWidget *child, const QMargins &padding = {16, 16, 16, 16}, QWidget *parent = nullptr);

    CLabel *label() const { return m_label; }
    CSurface *surface() const { return m_surface; }

private:
    CLabel *m_label;
    CSurface *m_surface;
};

} // namespace tovrik_ui

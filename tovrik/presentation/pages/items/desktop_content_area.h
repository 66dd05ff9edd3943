#pragma once

#include <QWidget>

namespace tovrik {

// The frame of the desktop items layout: the top bar above the content, which fills the rest of
// the height.
class DesktopContentArea : public QWidget {
    Q_OBJECT
public:
    DesktopContentArea(QWidget *topBar, QWidget *content, QWidget *parent = nullptr);
};

} // namespace tovrik

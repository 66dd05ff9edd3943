#pragma once

#include "tovrik_ui/texts/ui_text.h"
#include "tovrik_ui/utils/icon_data.h"

#include <QColor>
#include <QWidget>

namespace tovrik_ui {

class IconTextRow;

// A list of points, each an icon at 20 in `iconColor` 12 apart from its text in regular 14 primary
// (aligned to the top; the text wraps in the width left), 12 between the points.
class CIconBulletList : public QWidget {
    Q_OBJECT
public:
    struct Item {
        IconData icon;
        UiText text;
    };

    CIconBulletList(const QList<Item> &items, QColor iconColor, QWidget *parent = nullptr);

    const QList<IconTextRow *> &rows() const { return m_rows; }

private:
    QList<IconTextRow *> m_rows;
};

} // namespace tovrik_ui

#include "tovrik_ui/components/text/c_icon_bullet_list.h"

#include "tovrik_ui/components/text/icon_text_row.h"

#include <QVBoxLayout>

namespace tovrik_ui {

CIconBulletList::CIconBulletList(const QList<Item> &items, QColor iconColor, QWidget *parent) : QWidget(parent)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    for (const Item &item : items) {
        IconTextRowStyle style;
        style.iconSize = 20;
        style.gap = 12;
        style.iconColor = [iconColor](const CustomColorScheme &) { return iconColor; };
        style.text = [](const CustomColorScheme &s) { return s.textStyles.regular14Primary(); };
        style.alignTop = true;
        auto *row = new IconTextRow(item.icon, item.text, style, this);
        m_rows.append(row);
        column->addWidget(row);
    }
}

} // namespace tovrik_ui

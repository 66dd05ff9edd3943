/*
 * Builds one IconTextRow per item, parented to the list, and stacks them in a column.
 */
#include "tovrik_ui/components/text/c_icon_bullet_list.h"

#include "tovrik_ui/components/text/icon_text_row.h"
#include "tovrik_ui/layout/layout_box.h"

namespace tovrik_ui {

CIconBulletList::CIconBulletList(const QList<Item> &items, QColor iconColor, QWidget *parent) : QWidget(parent)
{
    for (const Item &item : items) {
        IconTextRowStyle style;
        style.iconSize = 20;
        style.gap = 12;
        // Captured by value because the row keeps this function after the constructor returns; the
        // colour is the same in whatever scheme is active.
        style.iconColor = [iconColor](const CustomColorScheme &) { return iconColor; };
        style.text = [](const CustomColorScheme &s) { return s.textStyles.regular14Primary(); };
        style.alignTop = true;
        auto *row = new IconTextRow(item.icon, item.text, style, this);
        m_rows.append(row);
    }
    Column(QList<QWidget *>(m_rows.begin(), m_rows.end())).spacing(12).attachTo(this);
}

} // namespace tovrik_ui

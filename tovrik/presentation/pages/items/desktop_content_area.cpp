/*
 * Stacks the two given widgets in one column on this widget, with only the content marked to grow.
 */
#include "tovrik/presentation/pages/items/desktop_content_area.h"

#include "tovrik_ui/layout/layout_box.h"

namespace tovrik {

DesktopContentArea::DesktopContentArea(QWidget *topBar, QWidget *content, QWidget *parent) : QWidget(parent)
{
    tovrik_ui::Column{topBar, tovrik_ui::grow(content)}.attachTo(this);
}

} // namespace tovrik

#include "tovrik_ui/theme/kit_widget.h"

#include <QEvent>

namespace tovrik_ui {

void KitWidget::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        languageChanged();
        updateGeometry();
        update();
    }
    QWidget::changeEvent(event);
}

} // namespace tovrik_ui

#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

namespace foundation {
class ProviderContainer;
}
namespace tovrik_ui {
class CustomColorScheme;
}

namespace tovrik {

// What each row of the items filter sheet is given: the filter page's id (to return to it after a
// picker), the container, the page's close callback (handed to the pickers), the colour scheme
// and the row's position (its entry delay).
struct FilterRowContext {
    QString pageId;
    foundation::ProviderContainer *container;
    std::function<void()> onClose;
    const tovrik_ui::CustomColorScheme *colorScheme;
    int index = 0;

    FilterRowContext at(int position) const
    {
        FilterRowContext c = *this;
        c.index = position;
        return c;
    }
    // Removes the pages above the filter page (after a picker's result was stored).
    void returnToFilterPage(const QPointer<QWidget> &view) const;
};

} // namespace tovrik

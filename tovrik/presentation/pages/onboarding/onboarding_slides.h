#pragma once

#include "tovrik_ui/texts/ui_text.h"

#include <QColor>
#include <QList>

namespace tovrik_ui {
class CustomColorScheme;
} // namespace tovrik_ui

namespace tovrik {

// What one page of the onboarding presents.
struct OnboardingSlide {
    tovrik_ui::UiText title;
    tovrik_ui::UiText body;
    // The picture (a vector picture of the application's illustrations).
    QString picture;
};

// The four pages of the onboarding, in order, and their one accent colour.
struct OnboardingSlides {
    static QList<OnboardingSlide> all();
    // The pictures are drawn in it, as are the current page's dot and the next button.
    static QColor accent(const tovrik_ui::CustomColorScheme &scheme);
};

} // namespace tovrik

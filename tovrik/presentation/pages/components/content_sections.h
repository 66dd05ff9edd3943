#pragma once

#include "tovrik/presentation/pages/components/components_section.h"

namespace tovrik {

// "Feedback": buttons that show each kind of flash bar over the gallery, the three info banners
// and the loading indicator in its three sizes.
class FeedbackSection : public ComponentsSection {
    Q_OBJECT
public:
    FeedbackSection();
};

// "Data": progress bars, a stats row, preview rows, a code preview and two tables (one wrapping
// its cells, one cutting them with an ellipsis).
class DataSection : public ComponentsSection {
    Q_OBJECT
public:
    DataSection();
};

} // namespace tovrik

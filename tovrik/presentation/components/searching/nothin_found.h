#pragma once

#include "tovrik_ui/texts/ui_text.h"

#include <QWidget>

#include <functional>

namespace tovrik {

// How large the nothing-found view is drawn.
enum class KNothingFoundSize { small, medium, large };

// "KNothingFoundSize." and the value's name.
QString toString(KNothingFoundSize size);

// The placeholder of a list that a search or filter left empty: a smiling face, the message and,
// when the caller offers it, a full-width button that clears the filters. The face enters first,
// the message 80 ms and the button 160 ms later.
class NothinFound : public QWidget {
    Q_OBJECT
public:
    struct Metrics {
        int animationHeight;
        int horizontalPadding;
    };
    static Metrics metrics(KNothingFoundSize size);
    static constexpr int buttonGap = 16;

    NothinFound(const tovrik_ui::UiText &message, KNothingFoundSize size, std::function<void()> onClear = {},
                QWidget *parent = nullptr);
};

} // namespace tovrik

#pragma once

#include "tovrik_ui/components/tiles/icon_square.h"
#include "tovrik_ui/texts/ui_text.h"
#include "tovrik_ui/utils/text_span_view.h"

#include <QList>
#include <QWidget>

#include <functional>
#include <optional>

namespace tovrik {

// One choice of an option sheet.
struct OptionSurface {
    tovrik_ui::UiText title{};
    // A plain subtitle; not shown when a styled one is given.
    tovrik_ui::UiText subtitle{};
    tovrik_ui::TextSpanBuilder subtitleSpan{};
    tovrik_ui::IconData icon{};
    bool selected = false;
    // The icon square while not selected (none: the scheme's gray); primary light while selected.
    tovrik_ui::IconSquare::Color unselectedTint{};
    // A bold check mark at the end while selected.
    bool checkWhenSelected = false;
    // An icon at the end (none: nothing, or the check mark).
    std::optional<tovrik_ui::IconData> trailingIcon{};
    std::function<void()> onTap{};
    QString objectName{};
    // A view of its own in place of the icon square (a flag).
    std::function<QWidget *()> leading{};
};

// The choices of an option sheet, one under another: each an elevated selectable surface (the
// selected look while selected) holding an option tile with the title in bold, its subtitle and
// the icon on a big coloured square. A tap anywhere on a choice runs its onTap.
class OptionSurfaceList : public QWidget {
    Q_OBJECT
public:
    static constexpr int gap = 8;

    explicit OptionSurfaceList(const QList<OptionSurface> &options, QWidget *parent = nullptr);
};

} // namespace tovrik

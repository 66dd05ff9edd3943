#pragma once

#include "tovrik_ui/texts/ui_text.h"
#include "tovrik_ui/theme/c_accent_color.h"
#include "tovrik_ui/utils/icon_data.h"

#include <QList>
#include <QWidget>

#include <functional>

namespace tovrik {

// One destination of the navigation options sheet.
struct ExtraNavigationEntry {
    tovrik_ui::UiText title{};
    tovrik_ui::UiText subtitle{};
    tovrik_ui::IconData icon{};
    tovrik_ui::CAccentColor accent = tovrik_ui::CAccentColor::primary;
    std::function<void()> action{};
};

// A titled block of the navigation options sheet: the title in bold 20 above an elevated surface
// holding one option tile per entry (title in bold, subtitle, a big coloured icon button in the
// entry's accent); tapping a tile runs its entry's action. Both take the full width.
class ExtraNavigationSection : public QWidget {
    Q_OBJECT
public:
    static constexpr int titleGap = 12;

    ExtraNavigationSection(const tovrik_ui::UiText &title, const QList<ExtraNavigationEntry> &entries, QWidget *parent = nullptr);
};

} // namespace tovrik

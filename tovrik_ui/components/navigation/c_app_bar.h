#pragma once

#include "tovrik_ui/texts/ui_text.h"
#include "tovrik_ui/theme/kit_widget.h"
#include "tovrik_ui/utils/icon_data.h"

#include <functional>
#include <optional>

namespace tovrik_ui {

class CIconButton;
class TappableWidget;

// The top bar of full screens: 72 high on `background`, 12 in from the sides, 8 from the top and
// 16 from the bottom, holding the leading button and 16, the title area (the title view, the title
// in black 24 on one line, and the title icon at 24 in tertiary 8 after it — shown only with a
// title) taking the remaining width and running onTitleTap, then 16 and the actions.
class CAppBar : public KitWidget {
    Q_OBJECT
public:
    struct Config {
        std::optional<UiText> title{};
        QWidget *titleView = nullptr;
        IconData titleIcon{};
        CIconButton *leading = nullptr;
        QList<QWidget *> actions{};
        std::function<void()> onTitleTap{};
    };
    static constexpr int preferredHeight = 72;

    explicit CAppBar(const Config &config, QWidget *parent = nullptr);

    TappableWidget *titleArea() const { return m_titleArea; }
    // Whether the title icon shows (only beside a title).
    bool showsTitleIcon() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    TappableWidget *m_titleArea;
    QWidget *m_titleText = nullptr;
};

} // namespace tovrik_ui

#pragma once

#include "tovrik_ui/animation/timed_animation.h"
#include "tovrik_ui/components/core/c_surface_type.h"
#include "tovrik_ui/utils/icon_data.h"
#include "tovrik_ui/utils/shown_text.h"
#include "tovrik_ui/utils/tappable_widget.h"

#include <memory>
#include <optional>

namespace tovrik_ui {

class BoxShadowCaster;
class CIconButton;

// The trailing element of a CIconTile.
enum class CIconTileMode {
    selectable, // a checkmark while selected
    clearable,  // a clear button while selected (and given onClear)
    expandable, // a caret turned half a turn while expanded
};

// The optional settings of a CIconTile.
struct CIconTileOptions {
    UiText subtitle{};
    // The square's colour while selected (an invalid colour: the scheme's primaryLight); none: the
    // icon's own background colour.
    std::optional<QColor> activeIconBackgroundColor = QColor();
    bool selected = false;
    std::function<void()> onTap{};
    int depth = 0; // indent level in a tree
    CSurfaceType surfaceType = CSurfaceType::input; // the look while not selected
    bool pressable = true;
    CIconTileMode mode = CIconTileMode::selectable;
    std::function<void()> onClear{};
    bool expanded = false;
};

// The row of selection lists and filter sheets: on a surface (the selected look while selected),
// an indent bar for its depth (16 per level, at most 48), the icon on a coloured square, the title
// in bold 16 with an optional subtitle, and the trailing element of its mode. A tap runs onTap;
// a pressable tile with a tap shrinks while pressed. A tile without a tap takes no presses, so a
// tap area around it gets them.
class CIconTile : public TappableWidget {
    Q_OBJECT
public:
    using Options = CIconTileOptions;
    using Mode = CIconTileMode;

    static constexpr int animationMs = 150;

    // Without a valid iconBackgroundColor the square takes the scheme's neutral accentGray.
    CIconTile(const UiText &title, IconData icon, QColor iconBackgroundColor, Options options = {}, QWidget *parent = nullptr);
    ~CIconTile() override;

    void setSelected(bool selected);
    bool isSelected() const { return m_opts.selected; }
    void setExpanded(bool expanded);
    bool isExpanded() const { return m_opts.expanded; }
    const Options &options() const { return m_opts; }
    QString title() const { return textOf(m_title.text()); }

    // The colour of the icon's square now.
    QColor iconSquareColor() const;
    CSurfaceType surfaceTypeNow() const { return m_opts.selected ? CSurfaceType::selected : m_opts.surfaceType; }
    // The width of the indent bar (0 at depth 0).
    qreal indentWidth() const;
    // The checkmark as drawn now: its opacity and its scale.
    qreal checkOpacity() const;
    qreal checkScale() const;
    // The caret's turn now, in turns (0 to 0.5).
    qreal caretTurn() const;
    // The clear button (clearable tiles; shown while selected with onClear).
    CIconButton *clearButton() const { return m_clear; }

    // Where the parts are at the current size.
    QRectF indentRect() const { return geometryFor(width()).indent; }
    QRectF squareRect() const { return geometryFor(width()).square; }
    QRectF textRect() const { return geometryFor(width()).text; }
    QRectF trailingRect() const { return geometryFor(width()).trailing; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    bool tracksPress() const override { return hasTap(); }
    bool pressEffectEnabled() const override { return m_opts.pressable && hasTap(); }
    QPainterPath inkShape() const override;
    QString accessibleText() const override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void languageChanged() override;

private:
    struct Geometry {
        QRectF indent, square, text, trailing;
        int height = 0;
    };
    Geometry geometryFor(int width) const;
    qreal trailingWidth() const;
    const TextBlock &titleBlock() const;
    const TextBlock &subtitleBlock() const;
    bool hasSubtitle() const { return !m_opts.subtitle.isUnset(); }
    void placeClearButton();

    ShownText m_title;
    ShownText m_subtitle;
    IconData m_icon;
    QColor m_iconBackground;
    Options m_opts;
    TimedAnimation m_check;
    TimedAnimation m_turn;
    CIconButton *m_clear = nullptr;
    std::unique_ptr<BoxShadowCaster> m_shadowCaster;
};

} // namespace tovrik_ui

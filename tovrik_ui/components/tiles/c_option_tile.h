#pragma once

#include "tovrik_ui/utils/shown_text.h"
#include "tovrik_ui/utils/tappable_widget.h"
#include "tovrik_ui/utils/text_span_view.h"

#include <QMargins>
#include <QPointer>

namespace tovrik_ui {

enum class COptionTitleStyleType { regular, bold };

// The optional settings of a COptionTile.
struct COptionTileOptions {
    QMargins padding{16, 16, 16, 16};
    COptionTitleStyleType titleStyle = COptionTitleStyleType::bold;
    TextSpanBuilder subtitleSpan{}; // styled; runs without a style take regular 14 primary
    QWidget *leading = nullptr;     // the tile takes ownership
    QWidget *trailing = nullptr;    // the tile takes ownership
    UiText subtitle{};              // in regular 14 tertiary, after subtitleSpan
    std::function<void()> onTap{};
    bool pressable = true;
    // The title on one line, cut with "…" where the width runs out (outside data such as a scanned
    // code, whose length nothing bounds), instead of wrapped.
    bool titleOneLine = false;
};

// The plain row of settings, menus and option lists: an optional leading view, the title (bold or
// regular 16) taking the width left, 16 of gap, an optional trailing view, all centred on the
// row; under them, 16 lower, the styled subtitle and then the plain one, across the whole width.
// Inside its padding; the tap area has radius 8. A pressable tile with a tap shrinks while
// pressed; a tile without a tap takes no presses, so a tap area around it (a selectable surface)
// gets them. Leading and trailing views that are kit buttons without a tap let presses through
// to the tile.
class COptionTile : public TappableWidget {
    Q_OBJECT
public:
    using Options = COptionTileOptions;

    explicit COptionTile(const UiText &title, Options options = {}, QWidget *parent = nullptr);

    QString title() const { return textOf(m_title.text()); }
    const Options &options() const { return m_opts; }
    QWidget *leading() const { return m_opts.leading; }
    QWidget *trailing() const { return m_opts.trailing; }
    // The subtitle lines as laid out now (both empty when not given).
    const TextBlock &subtitleSpanBlock() const;
    const TextBlock &subtitleBlock() const;

    // Where the title and the subtitles are drawn at the current size.
    QRectF titleRect() const { return geometryFor(width()).title; }
    QRectF subtitleSpanRect() const { return geometryFor(width()).span; }
    QRectF subtitleRect() const { return geometryFor(width()).subtitle; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    bool tracksPress() const override { return hasTap(); }
    bool pressEffectEnabled() const override { return m_opts.pressable && hasTap(); }
    QPainterPath inkShape() const override;
    QString accessibleText() const override { return title(); }
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void languageChanged() override;

private:
    struct Geometry {
        QRect leading, trailing;
        QRectF title, span, subtitle;
        int height = 0;
    };
    Geometry geometryFor(int width) const;
    TextStyle titleStyle() const;
    const TextBlock &titleBlock() const { return m_title.block(texts(), titleStyle()); }
    bool hasSpan() const { return static_cast<bool>(m_opts.subtitleSpan); }
    bool hasSubtitle() const { return !m_opts.subtitle.isUnset(); }
    void adopt(QWidget *view);
    void placeViews();

    ShownText m_title;
    ShownText m_subtitle;
    Options m_opts;
    mutable TextBlock m_span;
};

} // namespace tovrik_ui

#pragma once

#include "tovrik/domain/entities/item_with_labels.h"
#include "tovrik_ui/animation/timed_animation.h"
#include "tovrik_ui/components/cards/clamped_text.h"
#include "tovrik_ui/components/cards/surface_card.h"
#include "tovrik_ui/theme/c_accent_color.h"
#include "tovrik_ui/utils/icon_data.h"
#include "tovrik_ui/utils/shown_text.h"

#include <QColor>

namespace tovrik {

// The card of one item: its name and code, the number of pieces of a shared item, the
// description, who changed it last (with sync on), its expiration and check-in chips and its
// labels. It paints all of it itself, so the lists can hand one card another item as they scroll
// (setItem) without building anything. Compact, the name takes at most two lines, the
// description four, and only the first three labels show, followed by "+" and the number of the
// others. Otherwise each takes up to `fullLines` lines: a description longer than that (a
// megabyte pasted in) is read in full in its text field, and the card stays cheap to lay out.
class ItemCard : public tovrik_ui::SurfaceCard {
    Q_OBJECT
public:
    struct Options {
        tovrik_ui::CSurfaceType surface = tovrik_ui::CSurfaceType::card;
        bool selected = false;
        bool compact = false;
        // Shows "Last modified by" (the local settings' isSyncEnabled).
        bool syncEnabled = false;
        std::function<void()> onTap{};
        std::function<void()> onLongPress{};
    };
    static constexpr int longPressMs = 500;
    static constexpr int codeMaxCharacters = 16;
    static constexpr int compactLabels = 3;
    static constexpr int fullLines = 50;

    explicit ItemCard(ItemWithLabels item, Options options, QWidget *parent = nullptr);
    ItemCard(QWidget *parent = nullptr) : ItemCard(ItemWithLabels{}, Options{}, parent) {}

    // Shows another item (a card reused by a list), or the same item changed: a new count of the
    // same item fades and scales in.
    void setItem(const ItemWithLabels &item);
    const ItemWithLabels &item() const { return m_item; }
    void setSelected(bool selected);
    bool isSelected() const { return m_options.selected; }
    void setCompact(bool compact);
    void setSyncEnabled(bool enabled);
    void setOnLongPress(std::function<void()> onLongPress) { m_options.onLongPress = std::move(onLongPress); }
    void longPress();

    // What the card shows, as plain texts (for tests and the screen reader): the code as shown,
    // the "Last modified by" line (empty when hidden), the chip texts, the label names shown and
    // the "+N" figure (empty when none).
    QString shownCode() const;
    QString lastModifiedText() const;
    QStringList statusTexts() const;
    QStringList shownLabelNames() const;
    QString moreLabelsText() const;
    // The lines of the description shown at the card's width, and how much of its name and
    // description it laid out to find them.
    QStringList shownDescriptionLines() const;
    qsizetype laidOutTextLength() const { return m_name.laidOutLength() + m_description.laidOutLength(); }

protected:
    int arrange(int width, bool place) const override;
    tovrik_ui::CSurface::Look surfaceLook() const override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    QString accessibleText() const override;

private:
    struct Chip {
        tovrik_ui::ShownText text;
        tovrik_ui::CAccentColor accent;
        tovrik_ui::IconData icon;
    };
    struct LabelChip {
        tovrik_ui::ShownText name;
        QColor color;
        tovrik_ui::IconData icon;
    };
    // Where the parts stand at a width, from the top of the card.
    struct Geometry {
        QRectF name, code, pieces, description, modified;
        QList<QRectF> chips, labels;
        QRectF more;
        int height = 0;
    };
    Geometry geometryFor(qreal width) const;
    void rebuildTexts();

    ItemWithLabels m_item;
    Options m_options;
    mutable tovrik_ui::ClampedText m_name{2};
    mutable tovrik_ui::ClampedText m_description{4};
    tovrik_ui::ShownText m_code;
    tovrik_ui::ShownText m_piecesLabel;
    tovrik_ui::ShownText m_pieces;
    tovrik_ui::ShownText m_modified;
    QList<Chip> m_chips;
    QList<LabelChip> m_labels;
    tovrik_ui::ShownText m_more;
    tovrik_ui::TimedAnimation m_countChange;
    tovrik_ui::TimedAnimation m_longPressTimer;
    bool m_longPressed = false;
    mutable QString m_textsLanguage;
};

} // namespace tovrik

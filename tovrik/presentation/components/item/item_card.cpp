/*
 * Keeps an item as ready-made texts, chips and labels, and lays them out and paints them without
 * child widgets. A change of item or of compactness goes through rebuildTexts and then relayout,
 * which must follow in that order because the layout measures the rebuilt texts. geometryFor is
 * the single source of positions: arrange takes the height from it, and paintEvent takes the
 * rectangles. Two animations run beside this, one fading in a changed count and one timing the
 * long press, whose flag tells the mouse release whether to suppress the tap.
 */
#include "tovrik/presentation/components/item/item_card.h"

#include "tovrik/domain/text/string_extension.h"
#include "tovrik/presentation/extensions/label_ui_extensions.h"
#include "tovrik/presentation/components/item/label_glyph.h"
#include "tovrik/presentation/extensions/status_ui.h"
#include "tovrik/presentation/extensions/date_time_relative_x.h"
#include "tovrik/presentation/components/item/ui_locale.h"
#include "tovrik/presentation/icons/screen_icons.h"
#include "tovrik/presentation/localised.h"
#include "tovrik_ui/animation/curves.h"
#include "tovrik_ui/components/extra/c_status_chip.h"
#include "tovrik_ui/components/inputs/c_label_with_colored_icon_button.h"
#include "tovrik_ui/components/info/flow.h"
#include "tovrik_ui/theme/contrast.h"

#include <QMouseEvent>
#include <QPainter>
#include <cmath>

namespace tovrik {

using namespace tovrik_ui;

namespace {

constexpr qreal padding = 16, codeGap = 8, piecesGap = 8, modifiedGap = 4, chipsGap = 8, labelsGap = 16;
// Caps the figure after the labels: 1200 hidden labels still show as "+999".
constexpr int maxMoreLabels = 999;

// The safe level leaves the switch for the green at the end, which is also the answer for a value
// outside the enum.
CAccentColor expirationAccent(ExpirationLevel level)
{
    switch (level) {
    case ExpirationLevel::expired:
        return CAccentColor::red;
    case ExpirationLevel::today:
    case ExpirationLevel::soon:
        return CAccentColor::orange;
    case ExpirationLevel::safe:
        break;
    }
    return CAccentColor::green;
}

CAccentColor checkinAccent(CheckinLevel level)
{
    switch (level) {
    case CheckinLevel::recent:
        break;
    case CheckinLevel::soon:
        return CAccentColor::orange;
    case CheckinLevel::overdue:
        return CAccentColor::purple;
    case CheckinLevel::critical:
        return CAccentColor::red;
    }
    return CAccentColor::green;
}

} // namespace

ItemCard::ItemCard(ItemWithLabels item, Options options, QWidget *parent)
    : SurfaceCard(options.surface, parent), m_options(std::move(options)), m_countChange(150, curves::easeOutCubic),
      m_longPressTimer(longPressMs, curves::linear)
{
    setOnTap(m_options.onTap);
    setPressEffect(true);
    m_countChange.finish();
    connect(&m_countChange, &TimedAnimation::valueChanged, this, qOverload<>(&QWidget::update));
    // The flag is set before the action runs, so a release handled while the action is still busy
    // already counts as the end of a long press and gives no tap.
    connect(&m_longPressTimer, &TimedAnimation::finished, this, [this] {
        m_longPressed = true;
        longPress();
    });
    // This label does not depend on the item, so it is set once here and not in rebuildTexts.
    m_piecesLabel = localised([](const Translations &t) { return t.numberOfPieces() + QStringLiteral(": "); });
    // Runs before setItem so that the line limits and the number of labels are settled when the
    // real item arrives. It has no early return for an unchanged value, because the limits the
    // members start with are the compact ones.
    setCompact(m_options.compact);
    setItem(item);
}

void ItemCard::setItem(const ItemWithLabels &item)
{
    // Must be worked out before m_item is overwritten. The same item going from 3 to 4 pieces
    // animates; a reused card that gets another item with another count does not, and an animation
    // still running for the old item is ended.
    const bool countChanged = item.item.id == m_item.item.id && item.item.count != m_item.item.count;
    m_item = item;
    rebuildTexts();
    if (countChanged)
        m_countChange.start();
    else
        m_countChange.finish();
    relayout();
    refreshAccessibleName();
}

void ItemCard::rebuildTexts()
{
    const Item &it = m_item.item;
    m_code = UiText(StringExtension::clipToMaxNaCharactersFromBack(it.itemId, codeMaxCharacters));
    m_pieces = UiText(QString::number(it.count));

    // The name wins over the email. With neither, m_modified is left unset and geometryFor
    // reserves no line for it.
    const std::optional<QString> modifier = m_item.lastModifiedByUserName ? m_item.lastModifiedByUserName : m_item.lastModifiedByUserEmail;
    if (modifier) {
        m_modified = localised([who = *modifier, at = it.updatedAt](const Translations &t) {
            return t.lastModifiedBy(who + QStringLiteral(" (") + DateTimeRelativeX::toRelativeTime(at, uiLocaleOf(t)) + QStringLiteral(")"));
        });
    } else {
        m_modified = UiText();
    }

    m_chips.clear();
    // An item without an expiration status gets no chip, and the same holds for check-in below, so
    // m_chips has zero to two entries, expiration first.
    if (const auto expiration = ItemExpirationStatus::expirationStatus(it))
        m_chips.append({localised([s = *expiration](const Translations &t) { return ExpirationStatusUI::text(s, t); }),
                        expirationAccent(expiration->level), screen_icons::calendarX});
    if (const auto checkin = ItemCheckinStatus::checkinStatus(it))
        m_chips.append({localised([s = *checkin](const Translations &t) { return CheckinStatusUI::text(s, t); }),
                        checkinAccent(checkin->level), screen_icons::calendarCheck});

    // The order matters in compact form, where only the first three labels stay: an item with a
    // location, a type and five tags shows the location, the type and one tag, then "+4".
    QList<Label> labels;
    if (m_item.location)
        labels.append(*m_item.location);
    if (m_item.type)
        labels.append(*m_item.type);
    labels.append(m_item.tags);
    const qsizetype shown = m_options.compact ? std::min<qsizetype>(labels.size(), compactLabels) : labels.size();
    m_labels.clear();
    for (qsizetype i = 0; i < shown; ++i)
        m_labels.append({UiText(labels[i].name), LabelUIExtensions::color(labels[i]), labelGlyph(labels[i])});
    const qsizetype others = labels.size() - shown;
    m_more = others > 0 ? UiText(QStringLiteral("+") + QString::number(std::min<qsizetype>(others, maxMoreLabels))) : UiText();
}

void ItemCard::setSelected(bool selected)
{
    if (selected == m_options.selected)
        return;
    m_options.selected = selected;
    update();
    refreshShadow();
}

// Replacing the clamped texts also drops what they held; geometryFor fills them again at the next
// layout. The texts are rebuilt because the number of labels shown depends on this setting.
void ItemCard::setCompact(bool compact)
{
    m_options.compact = compact;
    m_name = ClampedText(compact ? 2 : fullLines);
    m_description = ClampedText(compact ? 4 : fullLines);
    rebuildTexts();
    relayout();
}

// A new layout is enough here: rebuildTexts prepares the "Last modified by" text whether sync is
// on or not, and geometryFor decides if it takes space.
void ItemCard::setSyncEnabled(bool enabled)
{
    if (enabled == m_options.syncEnabled)
        return;
    m_options.syncEnabled = enabled;
    relayout();
}

void ItemCard::longPress()
{
    if (m_options.onLongPress)
        m_options.onLongPress();
}

CSurface::Look ItemCard::surfaceLook() const
{
    if (m_options.selected)
        return CSurface::resolve(scheme(), CSurfaceType::selected, std::nullopt, true, scheme().primary);
    return CSurface::resolve(scheme(), m_options.surface);
}

// Walks down the card with y as the top of the next part. A part that is not shown keeps its null
// rectangle, which paintEvent reads as "skip". Although const, it also sets the text and style of
// m_name and m_description, so callers that use those two must call it first.
ItemCard::Geometry ItemCard::geometryFor(qreal width) const
{
    const CustomColorScheme &s = scheme();
    const TextTable &t = texts();
    Geometry g;
    const QRectF box = contentBox(width, QMarginsF(padding, padding, padding, padding));
    qreal y = box.top();

    const TextBlock &code = m_code.block(t, s.textStyles.regular14Primary());
    // An empty code takes neither width nor gap, and the name gets the full line. Otherwise, in a
    // box 300 wide, a code measuring 79.4 is rounded up to 80 and leaves the name 300 - 80 - 8 =
    // 212.
    const qreal codeWidth = m_item.item.itemId.isEmpty() ? 0 : std::ceil(code.lineSize().width());
    const qreal nameWidth = std::max<qreal>(0, box.width() - (codeWidth > 0 ? codeWidth + codeGap : 0));
    m_name.setText(m_item.item.name, s.textStyles.bold16Primary());
    const qreal nameHeight = std::max(m_name.heightForWidth(nameWidth), code.lineSize().height());
    g.name = QRectF(box.left(), y, nameWidth, nameHeight);
    g.code = QRectF(box.right() - codeWidth, y, codeWidth, code.lineSize().height());
    y += nameHeight;

    // Unlike the parts below, which add their gap before themselves, this row adds it after
    // itself.
    if (m_item.item.instancesType == ItemInstancesType::shared) {
        const qreal h = std::max(m_piecesLabel.block(t, s.textStyles.regular14Primary()).lineSize().height(),
                                 m_pieces.block(t, s.textStyles.bold14Primary()).lineSize().height());
        g.pieces = QRectF(box.left(), y, box.width(), h);
        y += h + piecesGap;
    }
    if (m_item.item.description && !m_item.item.description->isEmpty()) {
        m_description.setText(*m_item.item.description, s.textStyles.regular16Primary());
        const qreal h = m_description.heightForWidth(box.width());
        g.description = QRectF(box.left(), y, box.width(), h);
        y += h;
    }
    if (m_options.syncEnabled && !m_modified.text().isUnset()) {
        y += modifiedGap;
        const qreal h = m_modified.block(t, s.textStyles.regular14Secondary()).heightForWidth(box.width());
        g.modified = QRectF(box.left(), y, box.width(), h);
        y += h;
    }
    if (!m_chips.isEmpty()) {
        y += chipsGap;
        QList<QSizeF> sizes;
        for (const Chip &chip : m_chips)
            sizes.append(CStatusChip::restingSize(chip.text.block(t, CStatusChip::restingLabelStyle(s, chip.accent)), true));
        const Flow::Result flow = Flow::place(sizes, box.width(), chipsGap, chipsGap);
        for (const QRectF &r : flow.rects)
            g.chips.append(r.translated(box.left(), y));
        y += flow.height;
    }
    if (!m_labels.isEmpty()) {
        y += labelsGap;
        QList<QSizeF> sizes;
        for (const LabelChip &label : m_labels)
            sizes.append(CLabelWithColoredIconButton::measure(label.name.block(t, s.textStyles.regular14Tertiary())));
        // The "+N" figure goes last into the same flow, so it wraps like a label. Its index then
        // equals m_labels.size(): with three labels, rectangles 0 to 2 are labels and 3 is the
        // figure.
        if (!m_more.text().isUnset())
            sizes.append(m_more.block(t, s.textStyles.regular14Primary()).lineSize());
        const Flow::Result flow = Flow::place(sizes, box.width(), labelsGap, labelsGap);
        for (qsizetype i = 0; i < flow.rects.size(); ++i) {
            const QRectF r = flow.rects[i].translated(box.left(), y);
            if (i < m_labels.size())
                g.labels.append(r);
            else
                g.more = r;
        }
        y += flow.height;
    }
    // Adds the bottom padding and border, and rounds up so that a fractional height does not cut
    // the last row.
    g.height = int(std::ceil(y + padding + CSurface::borderWidth));
    return g;
}

// The second argument is ignored, as there are no child widgets to place.
int ItemCard::arrange(int width, bool) const { return geometryFor(width).height; }

void ItemCard::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    applyMotion(painter);
    paintSurface(painter);
    paintInk(painter);
    const CustomColorScheme &s = scheme();
    const TextTable &t = texts();
    // Besides the rectangles, this call refreshes the name and description texts that are painted
    // below.
    const Geometry g = geometryFor(width());
    painter.save();
    painter.setClipRect(rect());

    m_name.paint(painter, g.name);
    if (!g.code.isEmpty())
        m_code.block(t, s.textStyles.regular14Primary()).paintLine(painter, g.code, Qt::AlignRight | Qt::AlignTop);
    if (!g.pieces.isNull()) {
        const TextBlock &label = m_piecesLabel.block(t, s.textStyles.regular14Primary());
        label.paintLine(painter, g.pieces);
        const qreal x = g.pieces.left() + label.lineSize().width();
        const TextBlock &count = m_pieces.block(t, s.textStyles.bold14Primary());
        // Drives both opacity and scale: at 0.5 the count is half opaque and drawn at 0.9 of its
        // size, and at 1 it is drawn plainly.
        const qreal p = m_countChange.value();
        painter.save();
        painter.setOpacity(painter.opacity() * p);
        const QRectF countBox(x, g.pieces.top(), count.lineSize().width(), g.pieces.height());
        const qreal scale = 0.8 + 0.2 * p;
        // Moving the origin to the centre of the count and back makes it grow in place instead of
        // away from the top left corner of the card.
        painter.translate(countBox.center());
        painter.scale(scale, scale);
        painter.translate(-countBox.center());
        count.paintLine(painter, countBox);
        painter.restore();
    }
    if (!g.description.isNull())
        m_description.paint(painter, g.description);
    if (!g.modified.isNull())
        m_modified.block(t, s.textStyles.regular14Secondary()).paintWrapped(painter, g.modified);
    // On the selected fill, chips, label squares and label names keep their contrast to it.
    const QColor surface = m_options.selected ? surfaceLook().fill : QColor();
    // The rectangles run parallel to m_chips; checking both sizes keeps the index within each
    // list.
    for (qsizetype i = 0; i < m_chips.size() && i < g.chips.size(); ++i) {
        const Chip &chip = m_chips[i];
        CStatusChip::paintResting(painter, g.chips[i], s, chip.accent,
                                  chip.text.block(t, CStatusChip::restingLabelStyle(s, chip.accent, surface)), chip.icon, surface);
    }
    const TextStyle labelStyle = surface.isValid() ? s.textStyles.regular14Tertiary().copyWith(contrast::legibleOn(s, surface, s.textTertiary))
                                                   : s.textStyles.regular14Tertiary();
    for (qsizetype i = 0; i < m_labels.size() && i < g.labels.size(); ++i) {
        const LabelChip &label = m_labels[i];
        CLabelWithColoredIconButton::paint(painter, g.labels[i], s, label.name.block(t, labelStyle), label.color, label.icon,
                                           surface.isValid() ? contrast::ringOn(s, surface, label.color) : QColor());
    }
    if (!g.more.isNull())
        m_more.block(t, s.textStyles.regular14Primary()).paintLine(painter, g.more);
    painter.restore();
}

// Each press starts with a cleared flag, so a long press whose release never arrived cannot
// swallow a later tap. The timer starts only for the left button and only if there is an action to
// run.
void ItemCard::mousePressEvent(QMouseEvent *event)
{
    SurfaceCard::mousePressEvent(event);
    m_longPressed = false;
    if (event->button() == Qt::LeftButton && m_options.onLongPress)
        m_longPressTimer.start();
}

void ItemCard::mouseReleaseEvent(QMouseEvent *event)
{
    // A release before 500 ms ends the wait, so the long press cannot fire after the button is up.
    m_longPressTimer.stop();
    if (!m_longPressed) {
        SurfaceCard::mouseReleaseEvent(event);
        return;
    }
    // The press already ran the long-press action: it ends without a tap.
    m_longPressed = false;
    // The base class still has to see the release to finish its own handling of the press, so the
    // tap action is taken out for that one call and put back afterwards.
    const std::function<void()> tapAction = onTap();
    setOnTap({});
    SurfaceCard::mouseReleaseEvent(event);
    setOnTap(tapAction);
}

// Leaving the card cancels a long press still being timed. One that has already fired keeps its
// flag, so its release still gives no tap.
void ItemCard::leaveEvent(QEvent *event)
{
    SurfaceCard::leaveEvent(event);
    m_longPressTimer.stop();
}

QString ItemCard::shownCode() const { return textOf(m_code.text()); }

QStringList ItemCard::shownDescriptionLines() const
{
    // Called for its side effect too: it puts the current description into m_description before
    // the lines are read.
    const Geometry g = geometryFor(width());
    QStringList out;
    if (!g.description.isNull()) {
        for (const TextBlock &line : m_description.lines(g.description.width()))
            out.append(line.plainText());
    }
    return out;
}

// The sync setting is checked here because m_modified holds its text even while the line is
// hidden.
QString ItemCard::lastModifiedText() const { return m_options.syncEnabled ? textOf(m_modified.text()) : QString(); }

QStringList ItemCard::statusTexts() const
{
    QStringList out;
    for (const Chip &chip : m_chips)
        out.append(textOf(chip.text.text()));
    return out;
}

QStringList ItemCard::shownLabelNames() const
{
    QStringList out;
    for (const LabelChip &label : m_labels)
        out.append(textOf(label.name.text()));
    return out;
}

QString ItemCard::moreLabelsText() const { return textOf(m_more.text()); }

// Uses the whole code, not the clipped one on the card: a name "Drill" with code "A-17" gives
// "Drill, A-17", and an empty code leaves just the name.
QString ItemCard::accessibleText() const
{
    return m_item.item.itemId.isEmpty() ? m_item.item.name : m_item.item.name + QStringLiteral(", ") + m_item.item.itemId;
}

} // namespace tovrik

/*
 * Stacks a circle with an emoji or icon, a title, a subtitle, an optional note and a row of
 * actions, centred from top to bottom. One calculation turns a width into the rectangles and the
 * total height; arrange uses it to place the action widgets, and painting repeats it to draw the
 * rest. A part measured in one style has to be painted in a style of the same metrics, so the two
 * passes name the same text styles.
 */
#include "tovrik_ui/components/info/c_status_header.h"

#include "tovrik_ui/utils/icon_painter.h"

#include "foundation/checks.h"

#include <QPainter>

#include <cmath>

namespace tovrik_ui {

namespace {
constexpr qreal statusHeaderIconSize = 32, iconPadding = 16, emojiPadding = 20, statusHeaderTitleGap = 16, subtitleGap = 4, noteGap = 4,
                statusHeaderActionsGap = 24;
// Has no colour because measuring needs none; painting adds the scheme's textPrimary to a copy.
const TextStyle emojiStyle{QStringLiteral("Nunito"), 400, 40, std::nullopt};
} // namespace

CStatusHeader::CStatusHeader(Options o, QWidget *parent)
    : ArrangedWidget(parent), m_icon(o.icon), m_emoji(std::move(o.emoji)), m_title(std::move(o.title)),
      m_subtitle(std::move(o.subtitle)), m_note(std::move(o.note)), m_noteAccent(o.noteAccentColor), m_accent(o.accentColor),
      m_actions(std::move(o.actions))
{
    ORDOVA_ASSERT(showsEmoji() || !m_icon.isNull(), "CStatusHeader: an icon is needed when there is no emoji");
    for (QWidget *w : m_actions)
        w->setParent(this);
}

qreal CStatusHeader::circlePadding() const { return showsEmoji() ? emojiPadding : iconPadding; }

QColor CStatusHeader::noteColor() const
{
    const CustomColorScheme &s = scheme();
    return m_noteAccent ? s.accentColor(*m_noteAccent) : s.textSecondary;
}

CStatusHeader::Places CStatusHeader::places(int width) const
{
    Places p;
    const ColoredTextStyles &t = scheme().textStyles;
    qreal inner = statusHeaderIconSize; // without either, the circle keeps the icon's size
    if (showsEmoji()) {
        const QSizeF emoji = m_emoji.block(texts(), emojiStyle).lineSize();
        // The longer side sets the circle, so the emoji's box fits with the padding on each axis.
        // An emoji line of 44 by 52 gives 52 + 2 * 20 = 92; an icon gives 32 + 2 * 16 = 64.
        inner = std::max(emoji.width(), emoji.height());
    }
    const qreal diameter = inner + 2 * circlePadding();
    p.circle = QRectF((width - diameter) / 2, 0, diameter, diameter);
    qreal y = diameter + statusHeaderTitleGap;
    // Each call takes the next slot at y and moves y below it, so the calls have to follow the
    // order on screen, with the gaps added in between. The rectangle spans the full width; the
    // centring happens when the text is painted.
    auto centred = [&](const ShownText &text, const TextStyle &style) {
        const qreal h = text.block(texts(), style).heightForWidth(width);
        const QRectF r(0, y, width, h);
        y += h;
        return r;
    };
    p.title = centred(m_title, t.bold20Primary());
    y += subtitleGap;
    p.subtitle = centred(m_subtitle, t.regular16Secondary());
    // An unset note adds neither gap nor height and leaves its rectangle null, which paintEvent
    // uses as the sign to skip it.
    if (!m_note.text().isUnset()) {
        y += noteGap;
        p.note = centred(m_note, AppTextStyles::regular14().copyWith(noteColor()));
    }
    if (!m_actions.isEmpty()) {
        y += statusHeaderActionsGap;
        p.actionsTop = y;
        qreal h = 0;
        // The actions share one row, so the tallest hint decides its height.
        for (const QWidget *w : m_actions)
            h = std::max<qreal>(h, w->sizeHint().height());
        y += h;
    }
    p.height = int(std::ceil(y));
    return p;
}

int CStatusHeader::arrange(int width, bool place) const
{
    const Places p = places(width);
    if (place && !m_actions.isEmpty()) {
        qreal total = 0, rowHeight = 0;
        for (const QWidget *w : m_actions) {
            total += w->sizeHint().width();
            rowHeight = std::max<qreal>(rowHeight, w->sizeHint().height());
        }
        // The row is centred as a whole, with no extra space between the widgets: hints of 80 and
        // 100 in a width of 300 start at 60 and 140. Nothing wraps or shrinks, so a total above
        // the width makes x negative and the row sticks out equally on both sides.
        qreal x = (width - total) / 2;
        for (QWidget *w : m_actions) {
            const QSize s = w->sizeHint();
            w->setGeometry(int(std::lround(x)), int(std::lround(p.actionsTop + (rowHeight - s.height()) / 2)), s.width(), s.height());
            x += s.width();
        }
    }
    return p.height;
}

void CStatusHeader::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const CustomColorScheme &s = scheme();
    const Places p = places(width());
    painter.setPen(Qt::NoPen);
    painter.setBrush(s.accentTint20For(m_accent));
    painter.drawEllipse(p.circle);
    if (showsEmoji())
        m_emoji.block(texts(), emojiStyle.copyWith(s.textPrimary)).paintLine(painter, p.circle, Qt::AlignCenter);
    else
        IconPainter::paint(painter, p.circle, m_icon, statusHeaderIconSize, s.accentColor(m_accent));
    m_title.block(texts(), s.textStyles.bold20Primary()).paintWrapped(painter, p.title, Qt::AlignHCenter);
    m_subtitle.block(texts(), s.textStyles.regular16Secondary()).paintWrapped(painter, p.subtitle, Qt::AlignHCenter);
    if (!p.note.isNull())
        m_note.block(texts(), AppTextStyles::regular14().copyWith(noteColor())).paintWrapped(painter, p.note, Qt::AlignHCenter);
}

} // namespace tovrik_ui

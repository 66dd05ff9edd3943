/*
 * Draws a label with optional secondary text, description and leading icon, and keeps up to three
 * action widgets at its right end. The constructor creates just the actions the options ask for.
 * One geometry calculation per width gives the height, the painted rectangles and the action
 * positions; resizing applies it to the widgets and painting repeats it for the text and icon. The
 * text blocks are refilled from the current scheme before each use.
 */
#include "tovrik_ui/components/inputs/c_label.h"

#include "tovrik_ui/components/buttons/c_small_outlined_button.h"
#include "tovrik_ui/components/buttons/c_text_button.h"
#include "tovrik_ui/components/inputs/tertiary_icon_button.h"
#include "tovrik_ui/utils/icon_painter.h"

#include <QPainter>

#include <cmath>

namespace tovrik_ui {

namespace {
constexpr qreal iconSize = 20, labelPartGap = 8, descriptionGap = 2, iconDrop = 2;
} // namespace

CLabel::CLabel(const UiText &text, Options options, QWidget *parent)
    : KitWidget(parent), m_text(text), m_opts(std::move(options))
{
    // Actions without `onAction` have no tap at all.
    std::function<void()> onAction;
    if (m_opts.onAction)
        onAction = [this] {
            auto action = m_opts.onAction; // the action may delete this label
            action();
        };
    // The three kinds of action are independent options and may appear together; they all run the
    // same function.
    if (!m_opts.outlinedActionLabel.isUnset())
        m_outlined = new CSmallOutlinedButton(m_opts.outlinedActionLabel, onAction, false, {}, this);
    if (!m_opts.actionLabel.isUnset())
        m_textAction = new CTextButton(m_opts.actionLabel, onAction, QMargins(16, 0, 0, 0), this);
    if (!m_opts.actionIcon.isNull())
        m_iconAction = new TertiaryIconButton(m_opts.actionIcon, onAction, QMargins(16, 8, 0, 8), this);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

const TextBlock &CLabel::labelBlock() const
{
    const ColoredTextStyles &styles = scheme().textStyles;
    // Two runs in one block let the secondary text wrap along with the label: "Name" with
    // "optional" reads "Name (optional)", the bracketed part in the lighter style.
    QList<TextSpan::Run> runs{{textOf(m_text), styles.bold16Primary()}};
    if (!m_opts.secondaryText.isUnset())
        runs.append({QStringLiteral(" (") + textOf(m_opts.secondaryText) + QStringLiteral(")"), styles.regular16Tertiary()});
    m_label.setRuns(runs);
    return m_label;
}

const TextBlock &CLabel::descriptionBlock() const
{
    m_description.setText(textOf(m_opts.description), scheme().textStyles.regular14Tertiary());
    return m_description;
}

QList<QWidget *> CLabel::actionWidgets() const
{
    QList<QWidget *> widgets;
    // This order is the order on screen from left to right, and geometryFor and placeActions both
    // rely on it; actions that were not created are skipped.
    for (QWidget *w : {static_cast<QWidget *>(m_outlined), static_cast<QWidget *>(m_textAction), static_cast<QWidget *>(m_iconAction)}) {
        if (w)
            widgets.append(w);
    }
    return widgets;
}

CLabel::Geometry CLabel::geometryFor(int width) const
{
    Geometry g;
    const bool top = hasDescription();
    qreal left = 0;
    if (!m_opts.leadingIcon.isNull())
        left = iconSize + labelPartGap;
    qreal right = width;
    QList<QSize> sizes;
    for (QWidget *w : actionWidgets())
        sizes.append(w->sizeHint());
    // Each action takes its width and one gap from the right edge of the text. At width 300 with
    // actions of 80 and 24, right becomes 180; a leading icon sets left to 28, so the text gets
    // 152.
    for (qsizetype i = sizes.size() - 1; i >= 0; --i)
        right -= sizes[i].width() + labelPartGap;
    const qreal textWidth = std::max<qreal>(1, right - left);
    qreal textHeight = labelBlock().heightForWidth(textWidth);
    if (top)
        textHeight += descriptionGap + descriptionBlock().heightForWidth(textWidth);
    qreal height = textHeight;
    // Below a description's label the icon starts 2 lower, so the row must then be at least 22
    // high to hold it.
    if (!m_opts.leadingIcon.isNull())
        height = std::max(height, iconSize + (top ? iconDrop : 0));
    for (const QSize &s : sizes)
        height = std::max<qreal>(height, s.height());
    g.height = static_cast<int>(std::ceil(height));
    // With a description everything lines up at the top; without one, text, icon and actions are
    // each centred in the height. It reads g.height, so it may be used only after that is set.
    auto placeV = [&](qreal h) { return top ? 0.0 : (g.height - h) / 2; };
    if (!m_opts.leadingIcon.isNull())
        g.icon = QRectF(0, top ? iconDrop : placeV(iconSize), iconSize, iconSize);
    g.text = QRectF(left, placeV(textHeight), textWidth, textHeight);
    // Goes back from the text's right edge over the same gaps and widths: with the numbers above,
    // the actions start at 188 and 276, and the last one ends at 300.
    qreal x = right;
    for (const QSize &s : sizes) {
        x += labelPartGap;
        g.actions.append(QRect(static_cast<int>(std::round(x)), static_cast<int>(std::round(placeV(s.height()))), s.width(), s.height()));
        x += s.width();
    }
    return g;
}

int CLabel::heightForWidth(int width) const { return geometryFor(width).height; }

QSize CLabel::sizeHint() const
{
    qreal width = labelBlock().lineSize().width();
    if (hasDescription())
        width = std::max(width, descriptionBlock().lineSize().width());
    if (!m_opts.leadingIcon.isNull())
        width += iconSize + labelPartGap;
    for (QWidget *w : actionWidgets())
        width += labelPartGap + w->sizeHint().width();
    // Rounded up, because a width even slightly below the text's would wrap its last word.
    const int w = static_cast<int>(std::ceil(width));
    return {w, heightForWidth(w)};
}

QSize CLabel::minimumSizeHint() const
{
    int width = m_opts.leadingIcon.isNull() ? 0 : static_cast<int>(iconSize + labelPartGap);
    for (QWidget *w : actionWidgets())
        width += static_cast<int>(labelPartGap) + w->sizeHint().width();
    width += 48; // a few letters of the label; it wraps below that
    return {width, sizeHint().height()}; // taller when narrower: height for width
}

void CLabel::placeActions()
{
    const Geometry g = geometryFor(width());
    const QList<QWidget *> widgets = actionWidgets();
    // The geometry was built from the same widget list, so index i means the same action in both.
    for (int i = 0; i < widgets.size(); ++i)
        widgets[i]->setGeometry(g.actions[i]);
}

void CLabel::resizeEvent(QResizeEvent *event)
{
    KitWidget::resizeEvent(event);
    placeActions();
}

void CLabel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const CustomColorScheme &s = scheme();
    const Geometry g = geometryFor(width());
    if (!m_opts.leadingIcon.isNull())
        IconPainter::paint(painter, g.icon, m_opts.leadingIcon, iconSize, m_opts.leadingIconColor.value_or(s.textSecondary));
    const TextBlock &label = labelBlock();
    // The text rectangle covers label and description together. Measuring the label again at the
    // same width gives the split: the label takes this height, and the description starts one gap
    // below and gets the rest.
    const qreal labelHeight = label.heightForWidth(g.text.width());
    label.paintWrapped(painter, QRectF(g.text.topLeft(), QSizeF(g.text.width(), labelHeight)));
    if (hasDescription()) {
        const QRectF box(g.text.left(), g.text.top() + labelHeight + descriptionGap, g.text.width(),
                         g.text.height() - labelHeight - descriptionGap);
        descriptionBlock().paintWrapped(painter, box);
    }
}

} // namespace tovrik_ui

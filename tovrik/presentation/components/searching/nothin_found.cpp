/*
 * Builds the placeholder for an empty result once, in the constructor: the size picks the face's
 * height and the side margins, and the parts go into one column with staggered entry animations.
 * Nothing is kept in fields afterwards; the layout and the child widgets do the rest.
 */
#include "tovrik/presentation/components/searching/nothin_found.h"

#include "tovrik/presentation/assets/assets.h"
#include "tovrik/presentation/components/tinted_animation.h"
#include "tovrik/presentation/icons/screen_icons.h"
#include "tovrik/presentation/localised.h"
#include "tovrik_ui/animation/c_animation_config.h"
#include "tovrik_ui/animation/c_entry_wrapper.h"
#include "tovrik_ui/components/buttons/c_button.h"
#include "tovrik_ui/layout/layout_box.h"
#include "tovrik_ui/utils/text_span_view.h"

#include <QBoxLayout>

namespace tovrik {

using namespace tovrik_ui;

QString toString(KNothingFoundSize size)
{
    // The switch names each value and has no default, so a compiler can warn when a new one is
    // added; large and any value outside the enum share the return below.
    switch (size) {
    case KNothingFoundSize::small:
        return QStringLiteral("KNothingFoundSize.small");
    case KNothingFoundSize::medium:
        return QStringLiteral("KNothingFoundSize.medium");
    case KNothingFoundSize::large:
        break;
    }
    return QStringLiteral("KNothingFoundSize.large");
}

// The padding applies to both sides: at large, a view 400 wide leaves 400 - 2 * 64 = 272 for the
// message and the button.
NothinFound::Metrics NothinFound::metrics(KNothingFoundSize size)
{
    switch (size) {
    case KNothingFoundSize::small:
        return {64, 16};
    case KNothingFoundSize::medium:
        return {128, 32};
    case KNothingFoundSize::large:
        break;
    }
    return {256, 64};
}

NothinFound::NothinFound(const UiText &message, KNothingFoundSize size, std::function<void()> onClear, QWidget *parent)
    : QWidget(parent)
{
    const Metrics m = metrics(size);

    // The smiling face, every layer in the primary text colour.
    auto *face = new TintedAnimation(Assets::lottie::animationSmileSimple, m.animationHeight,
                                     [](const CustomColorScheme &s) { return s.textPrimary; });
    face->setObjectName(QStringLiteral("nothingFoundAnimation"));
    auto *faceEntry = new CEntryWrapper(face, CEntryType::fadeScale, CAnimationConfig::calculateStaggerDelay(0));
    auto *text = TextSpanView::plain(message, [](const CustomColorScheme &s) { return s.textStyles.regular16Tertiary(); }, true);
    text->setAlignment(Qt::AlignHCenter);
    text->setObjectName(QStringLiteral("nothingFoundMessage"));
    QList<LayoutItem> column{aligned(faceEntry, Qt::AlignHCenter), new CEntryWrapper(text, CEntryType::fadeUp, CAnimationConfig::calculateStaggerDelay(1))};

    // An empty callback means no button and no gap for it, so the column ends with the message.
    if (onClear) {
        auto *clear = new CButton(CButtonType::secondary, CButtonSize::medium, localised(&Translations::clearFilters), std::move(onClear));
        clear->setIcon(screen_icons::funnel);
        clear->setFullWidth(true);
        clear->setObjectName(QStringLiteral("clearFilters"));
        // The button takes its entry animation itself, unlike the face and the message, which are
        // wrapped; step 2 continues their stagger steps 0 and 1.
        clear->setEntry(CEntryType::fadeUp, CAnimationConfig::calculateStaggerDelay(2));
        column << gap(buttonGap) << clear;
    }
    // The size constraint makes the layout's minimum size the widget's own, so a parent layout
    // does not squeeze the face or the button below it.
    Column(column).margins(m.horizontalPadding, 0, m.horizontalPadding, 0).attachTo(this)->setSizeConstraint(QLayout::SetMinimumSize);
}

} // namespace tovrik

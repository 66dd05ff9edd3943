/*
 * Lays out one onboarding page from an OnboardingSlide: a tinted picture above a title and a body
 * text. The picture takes its colour from OnboardingSlides::accent, and the text styles are given
 * as functions of the scheme.
 */
#include "tovrik/presentation/pages/onboarding/onboarding_slide_view.h"

#include "tovrik/presentation/pages/onboarding/tinted_svg_picture.h"
#include "tovrik_ui/layout/layout_box.h"
#include "tovrik_ui/utils/text_span_view.h"

namespace tovrik {

OnboardingSlideView::OnboardingSlideView(const OnboardingSlide &slide, QWidget *parent)
    : QWidget(parent), m_picture(new TintedSvgPicture(slide.picture, &OnboardingSlides::accent))
{
    using tovrik_ui::CustomColorScheme;
    using tovrik_ui::TextSpanView;
    auto *title = TextSpanView::plain(slide.title, [](const CustomColorScheme &s) { return s.textStyles.black24Primary(); }, true);
    title->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    title->setObjectName(QStringLiteral("onboardingTitle"));
    auto *body = TextSpanView::plain(slide.body, [](const CustomColorScheme &s) { return s.textStyles.regular16Secondary(); }, true);
    body->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    body->setObjectName(QStringLiteral("onboardingBody"));
    // The closing stretch takes the spare height, so the picture and texts stay at the top in a
    // tall window.
    tovrik_ui::Column{m_picture, tovrik_ui::gap(40), title, tovrik_ui::gap(16), body, tovrik_ui::stretch()}.margins(32, pictureTop, 32, 0).attachTo(this);
    // A starting height, in force until the owner calls setPictureHeight.
    setPictureHeight(280);
}

void OnboardingSlideView::setPictureHeight(int height)
{
    m_picture->setFixedHeight(height);
}

} // namespace tovrik

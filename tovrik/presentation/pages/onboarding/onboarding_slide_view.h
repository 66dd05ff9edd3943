#pragma once

#include "tovrik/presentation/pages/onboarding/onboarding_slides.h"

#include <QWidget>

class QVBoxLayout;

namespace tovrik {

class TintedSvgPicture;

// One page of the onboarding, top to bottom: 64 of space, the picture (as high as
// setPictureHeight says), the title in the large heading style in the primary text colour and the
// body text, both centred.
class OnboardingSlideView : public QWidget {
    Q_OBJECT
public:
    static constexpr int pictureTop = 64;

    explicit OnboardingSlideView(const OnboardingSlide &slide, QWidget *parent = nullptr);

    void setPictureHeight(int height);
    TintedSvgPicture *picture() const { return m_picture; }

private:
    TintedSvgPicture *m_picture;
};

} // namespace tovrik

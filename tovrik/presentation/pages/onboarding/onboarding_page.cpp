/*
 * Shows the onboarding slides in a carousel with a row of controls below, and runs the steps that
 * end the onboarding. The carousel drives the rest: its position moves the indicator's dots, and
 * its current page decides which buttons show. Skip and the get-started button both lead to
 * finish(), which stores the seen flag, waits until the settings carry it, starts the feature tour
 * and then calls the openItems callback. A failure to store leaves the page open for another try.
 */
#include "tovrik/presentation/pages/onboarding/onboarding_page.h"

#include "foundation/on_settled.h"
#include "tovrik/application/use_cases/settings/set_seen_onboarding.h"
#include "tovrik/infrastructure/local_storage/local_settings_n.h"
#include "tovrik/application/use_cases/settings/settings_use_case_providers.h"
#include "tovrik/presentation/icons/screen_icons.h"
#include "tovrik/presentation/localised.h"
#include "tovrik/presentation/pages/onboarding/onboarding_carousel.h"
#include "tovrik/presentation/pages/onboarding/onboarding_page_indicator.h"
#include "tovrik/presentation/pages/onboarding/onboarding_slide_view.h"
#include "tovrik/presentation/providers/feature_tour_providers.h"
#include "tovrik_ui/components/buttons/c_button.h"
#include "tovrik_ui/components/feedback/c_flash_bar_extension.h"
#include "tovrik_ui/layout/layout_box.h"
#include "tovrik_ui/screen/run.h"
#include "tovrik_ui/screen/failure_presenter.h"
#include "tovrik_ui/screen/provider_scope.h"
#include "tovrik_ui/utils/box_painter.h"
#include "tovrik_ui/utils/icon_painter.h"
#include "tovrik_ui/utils/shown_text.h"
#include "tovrik_ui/utils/tappable_widget.h"

#include "foundation/futures.h"

#include <QGridLayout>
#include <QPainter>

namespace tovrik {

namespace {

using namespace tovrik_ui;

// "Skip" in the tertiary text colour.
class SkipButton : public TappableWidget {
public:
    explicit SkipButton(std::function<void()> onTap) : m_label(localised(&Translations::skip))
    {
        setObjectName(QStringLiteral("onboardingSkip"));
        setOnTap(std::move(onTap));
        setPressEffect(true);
    }

    QSize sizeHint() const override
    {
        // Rounded up so that a fraction of a pixel is not cut off: a text 30.2 wide gives 31 + 16
        // = 47.
        const QSizeF text = m_label.block(texts(), style()).lineSize();
        return QSize(qCeil(text.width()) + 2 * padding, qCeil(text.height()) + 2 * padding);
    }

protected:
    QString accessibleText() const override { return textOf(m_label.text()); }
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        applyMotion(painter);
        paintInk(painter);
        m_label.block(texts(), style()).paintLine(painter, QRectF(rect()).adjusted(padding, 0, -padding, 0), Qt::AlignLeft | Qt::AlignVCenter);
    }

private:
    static constexpr int padding = 8;
    TextStyle style() const { return scheme().textStyles.regular16Tertiary(); }

    ShownText m_label;
};

// The arrow on an accent-coloured rounded square, 12 of padding around it.
class NextButton : public TappableWidget {
public:
    static constexpr int iconSize = 24, padding = 12, radius = 12;

    explicit NextButton(std::function<void()> onTap)
    {
        setObjectName(QStringLiteral("onboardingNext"));
        setOnTap(std::move(onTap));
        setPressEffect(true);
        // 24 + 2 * 12 makes a square of 48.
        setFixedSize(iconSize + 2 * padding, iconSize + 2 * padding);
    }

protected:
    QString accessibleText() const override { return QStringLiteral("→"); }
    // The same rounded square as the painted box, so that the press ink does not run over its
    // corners.
    QPainterPath inkShape() const override
    {
        QPainterPath path;
        path.addRoundedRect(QRectF(rect()), radius, radius);
        return path;
    }
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        applyMotion(painter);
        // Painted from the back forwards: the box, the press ink over it, and the arrow on top so
        // that the ink does not cover it.
        BoxPainter::paintBox(painter, QRectF(rect()), CornerRadii::all(radius), OnboardingSlides::accent(scheme()));
        paintInk(painter);
        IconPainter::paint(painter, QRectF(rect()), screen_icons::arrowRight, iconSize, scheme().onPrimary);
    }
};

} // namespace

OnboardingPage::OnboardingPage(std::function<void()> openItems, QWidget *parent) : KitWidget(parent), m_openItems(std::move(openItems))
{
    // The same views go into two lists: the carousel becomes the parent of its pages and so owns
    // them, while m_slides only keeps their type for setPictureHeight().
    QList<QWidget *> pages;
    for (const OnboardingSlide &slide : OnboardingSlides::all()) {
        auto *view = new OnboardingSlideView(slide);
        m_slides.append(view);
        pages.append(view);
    }
    m_carousel = new OnboardingCarousel(pages);
    m_indicator = new OnboardingPageIndicator(static_cast<int>(pages.size()));
    m_skip = new SkipButton([this] { finish(); });
    // The index needs no check here, as the carousel clamps it to its last page.
    m_next = new NextButton([this] { m_carousel->animateToPage(m_carousel->currentPage() + 1); });
    m_getStarted = new CButton(CButtonType::primary, CButtonSize::large, localised(&Translations::getStarted), [this] { finish(); });
    m_getStarted->setObjectName(QStringLiteral("onboardingGetStarted"));

    auto *controls = new QGridLayout;
    controls->setContentsMargins(24, 16, 24, 32);
    // The outer columns share the spare width equally, and the dots stand between them.
    controls->setColumnStretch(0, 1);
    controls->setColumnStretch(2, 1);
    controls->addWidget(m_skip, 0, 0, Qt::AlignLeft | Qt::AlignVCenter);
    controls->addWidget(m_indicator, 0, 1, Qt::AlignCenter);
    controls->addWidget(m_next, 0, 2, Qt::AlignRight | Qt::AlignVCenter);
    // Put into the same cell as the arrow; pageChanged() shows one of the two at a time.
    controls->addWidget(m_getStarted, 0, 2, Qt::AlignRight | Qt::AlignVCenter);
    // Skip keeps its place on the last page, so that the dots stay where they are.
    QSizePolicy keep = m_skip->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    m_skip->setSizePolicy(keep);

    Column{grow(m_carousel), controls}.attachTo(this);

    connect(m_carousel, &OnboardingCarousel::positionChanged, m_indicator, &OnboardingPageIndicator::setPosition);
    connect(m_carousel, &OnboardingCarousel::currentPageChanged, this, &OnboardingPage::pageChanged);
    // Called by hand for the first page, because the carousel starts at page 0 and signals only a
    // change.
    pageChanged(0);
}

void OnboardingPage::pageChanged(int page)
{
    // With a single slide page 0 is already the last, and the get-started button shows at once.
    const bool last = page == m_carousel->pageCount() - 1;
    m_skip->setVisible(!last);
    m_next->setVisible(!last);
    m_getStarted->setVisible(last);
}

void OnboardingPage::resizeEvent(QResizeEvent *event)
{
    KitWidget::resizeEvent(event);
    // Measured on the whole window, not on this widget, and applied to all slides alike so that
    // the picture keeps its height from page to page.
    const int pictureHeight = window()->height() >= tallWindow ? tallPicture : shortPicture;
    for (OnboardingSlideView *slide : m_slides)
        slide->setPictureHeight(pictureHeight);
}

void OnboardingPage::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), scheme().background);
}

void OnboardingPage::finish()
{
    // A second tap while the first is still being worked on does nothing. The flag is cleared only
    // by showFailure(), so after a success the page cannot finish twice.
    if (m_finishing)
        return;
    m_finishing = true;
    QFuture<void> stored;
    // Reading the provider or making the call can itself throw. Turning that into a failed future
    // brings both kinds of failure to the one handler below.
    try {
        stored = ProviderScope::of(this).read(setSeenOnboardingProvider)->call();
    } catch (...) {
        stored = foundation::failedFuture<void>(std::current_exception());
    }
    // Continued with this page as context: once it has gone, nothing more happens (the flag is
    // stored all the same).
    foundation::onSettled(stored, this, [this](QFuture<void> done) {
        // The future has settled by now, so this does not block; it rethrows the exception the
        // future holds, if there is one.
        try {
            done.waitForFinished();
        } catch (...) {
            showFailure(std::current_exception());
            return;
        }
        whenSeenInSettings([this] {
            // The callback takes no result, so the items open once the start of the tour has
            // settled, whatever came of it. This page is the context here too: if it goes first,
            // the items are not opened from here.
            foundation::onSettled(ProviderScope::of(this).notifier(featureTourControllerProvider).startTour(), this, [this] {
                if (m_openItems)
                    m_openItems();
            });
        });
    });
}

void OnboardingPage::whenSeenInSettings(std::function<void()> next)
{
    // The tour state is derived anew from every settings record that arrives; started before the
    // stored flag has arrived, the tour would end as soon as it did.
    foundation::ProviderContainer &container = ProviderScope::of(this);
    const auto seen = localSettingsNProvider.select([](const LocalSettings &s) { return s.hasSeenOnboarding; });
    // If the flag is there already, no change to it need follow, and a listener could wait for
    // ever; so the next step runs at once.
    if (container.read(localSettingsNProvider).hasSeenOnboarding)
        return next();
    // Kept in a member, so that the subscription outlives this call and the handler can close it.
    m_seenWatch = container.listen(seen, [this, next = std::move(next)](const bool &isSeen) {
        // A value of false is not what is waited for, so the subscription stays open.
        if (!isSeen)
            return;
        // Copied to a local first, because closing the subscription may release this handler and
        // the captured step with it. Closing before running also keeps a later settings change
        // from starting the step again.
        const std::function<void()> run = next;
        m_seenWatch.close();
        run();
    });
}

void OnboardingPage::showFailure(const std::exception_ptr &failure)
{
    // Lets the buttons call finish() again, so the user can retry.
    m_finishing = false;
    // The qualified name is needed: inside the class the plain name finds this method, which hides
    // the free function.
    tovrik_ui::showFailure(this, failure);
}

} // namespace tovrik

/*
 * Feeds camera codes into the shared verification round and mirrors that round back as four
 * counters and two buttons. The path is a circle: a detected code goes to the notifier of
 * verificationStateProvider, and the state comes back through the listener into showRound, which
 * refreshes counts, chips and buttons; the page counts nothing by itself. Chips and buttons are
 * made by builders handed to the scanner, so the members pointing at them may still be null when
 * an update arrives. Codes of deleted items pass through a queue of their own, one removal at a
 * time.
 */
#include "tovrik/presentation/pages/scanning/verify_scanning_page.h"

#include "foundation/on_settled.h"
#include "tovrik/application/services/verification_resolved_items.h"
#include "tovrik/application/services/verification_state_notifier.h"
#include "tovrik/domain/states/verification_state.h"
#include "tovrik/presentation/components/scanner/animated_counters.h"
#include "tovrik/presentation/components/scanner/scanner_overlay.h"
#include "tovrik/presentation/components/scanner/scanner_view.h"
#include "tovrik/presentation/dialogs/sheets/actions/verification_details_sheet_action.h"
#include "tovrik/presentation/icons/screen_icons.h"
#include "tovrik/presentation/localised.h"
#include "tovrik_ui/components/buttons/c_button.h"
#include "tovrik_ui/components/feedback/c_flash_bar_extension.h"
#include "tovrik_ui/components/inputs/wrap_layout.h"
#include "tovrik_ui/constants/c_icons.h"
#include "tovrik_ui/screen/consumer_view.h"
#include "tovrik_ui/screen/provider_scope.h"
#include "tovrik_ui/theme/app_theme.h"

namespace tovrik {

using namespace tovrik_ui;

namespace {

// The values index counterLooks, m_chips and m_counts, and showRound fills the counts in the same
// order, so a change here has to be made in all of them.
enum Counter { verified, unverified, unrecognized, unspecified };

// Label and tint are kept as member pointers, so one static table serves whichever translation and
// colour scheme is passed in later.
struct CounterLook {
    const char *name;
    QString (Translations::*text)() const;
    IconData icon;
    CAccentColor accent;
    QColor (CustomColorScheme::*tint)(CAccentColor) const;

    QColor tintIn(const CustomColorScheme &scheme) const { return (scheme.*tint)(accent); }
};

const std::array<CounterLook, 4> &counterLooks()
{
    static const std::array<CounterLook, 4> looks{{
        {"verifiedChip", &Translations::itemsVerified, screen_icons::checkCircle, CAccentColor::green, &CustomColorScheme::accentTint30For},       // "check-circle"
        {"unverifiedChip", &Translations::unverifiedItems, screen_icons::hourglass, CAccentColor::yellow, &CustomColorScheme::accentTint20For},  // "hourglass"
        {"unrecognizedChip", &Translations::unrecognizedItems, screen_icons::question, CAccentColor::red, &CustomColorScheme::accentTint30For}, // "question"
        {"unspecifiedChip", &Translations::itemsUnspecified, CIcons::warningCircle, CAccentColor::orange, &CustomColorScheme::accentTint20For}, // "warning-circle"
    }};
    return looks;
}

UiText counterText(Counter counter, qint64 count)
{
    // The label is looked up inside the lambda and the count captured by value, so the text can be
    // made again for another translation; a count of 3 ends in ": 3".
    return localised([text = counterLooks()[counter].text, count](const Translations &t) {
        return (t.*text)() + QStringLiteral(": ") + QString::number(count);
    });
}

} // namespace

VerifyScanningPage::VerifyScanningPage(std::function<void()> close, std::function<void()> openSummary, QWidget *parent)
    : CameraPage(parent), m_close(std::move(close)), m_openSummary(std::move(openSummary))
{
    ScannerViewOptions options;
    options.onDetect = [this](const QList<scanner::DetectedCode> &codes) {
        // Behind the curtain, or under the summary, nothing is read.
        if (!isScanning() || !isVisible() || codes.isEmpty())
            return;
        // Only the first code of a detection counts, even when several are in view, and one
        // without readable text is dropped.
        const std::optional<QString> text = codes.first().rawText;
        if (text && !text->isEmpty())
            ProviderScope::of(this).notifier(verificationStateProvider).processScan(*text);
    };
    // The camera area starts at the page's top-left corner, so the page's rectangle is the area's.
    options.detectionWindow = [this](QSizeF) { return detectionWindow(QSizeF(size())); };
    options.overlayBuilder = [this] { return makeOverlay(buildChips()); };
    options.bottomBuilder = [this] { return buildButtons(); };
    options.onBack = [this] {
        if (m_close)
            m_close();
    };
    showScanner(std::move(options));
    ConsumerView::bind(this, [this](ViewRef &ref) {
        // Firing immediately fills the counts from the current state, so a page opened on a round
        // already under way doesn't start at zero.
        ref.listen(verificationStateProvider, [this](const VerificationState &round) { showRound(round); }, {.fireImmediately = true});
        ref.listen(verificationDeletedItemsProvider, [this](const foundation::AsyncValue<OrderedSet<QString>> &gone) {
            if (gone.hasValue() && !gone.requireValue().isEmpty())
                queueDeleted(gone.requireValue().values());
        });
    });
}

QRectF VerifyScanningPage::detectionWindow(QSizeF size)
{
    // A page of 400 by 800 gives a window of 320 by 320 with its top left corner at (40, 120): the
    // middle lies at 800 * 0.35 = 280, less half the height.
    const qreal w = size.width() * 0.8, h = size.height() * 0.4;
    return {size.width() / 2 - w / 2, size.height() * 0.35 - h / 2, w, h};
}

QWidget *VerifyScanningPage::buildChips()
{
    m_chipBox = new QWidget;
    m_chipBox->setObjectName(QStringLiteral("counters"));
    auto *wrap = new WrapLayout(8, m_chipBox);
    wrap->setCentred(true);
    const CustomColorScheme &scheme = AppTheme::of(this);
    // The chips start from m_counts, not from zero, so they are right whether they are built
    // before or after the first showRound.
    for (int i = verified; i <= unspecified; ++i) {
        const CounterLook &look = counterLooks()[i];
        auto *chip = new AnimatedCountChip(counterText(Counter(i), m_counts[i]), m_counts[i], look.icon, look.tintIn(scheme));
        chip->setObjectName(QString::fromLatin1(look.name));
        wrap->addWidget(chip);
        m_chips[i] = chip;
    }
    // The fixed width sets where the chips wrap: 360 on a page 400 wide. resizeEvent repeats it
    // when the page changes size.
    m_chipBox->setFixedWidth(qRound(width() * 0.9));
    return m_chipBox;
}

QWidget *VerifyScanningPage::buildButtons()
{
    m_first = new CButton(CButtonType::secondary, CButtonSize::large, localised(&Translations::cancel), [this] { pressFirst(); });
    m_first->setObjectName(QStringLiteral("roundButton"));
    m_first->setFullWidth(true);
    m_details = new CButton(CButtonType::primary, CButtonSize::large, localised(&Translations::details), [this] { openDetails(); });
    m_details->setObjectName(QStringLiteral("details"));
    m_details->setFullWidth(true);
    // Type and label given above are only a start; the round may already be complete when the row
    // is built, so both are set again from m_complete.
    showButtons();
    return scannerButtonRow({m_first.data(), m_details.data()});
}

void VerifyScanningPage::resizeEvent(QResizeEvent *event)
{
    CameraPage::resizeEvent(event);
    if (m_chipBox)
        m_chipBox->setFixedWidth(qRound(width() * 0.9));
}

void VerifyScanningPage::showRound(const VerificationState &round)
{
    // The counts are stored even while no chips exist, because buildChips reads them later.
    m_counts = {round.verifiedItemIds.size(), round.unverifiedItemIds().size(), round.unrecognizedItemIds.size(),
                round.unspecifiedItemIds.size()};
    for (int i = verified; i <= unspecified; ++i)
        if (m_chips[i])
            m_chips[i]->setValue(counterText(Counter(i), m_counts[i]), m_counts[i]);
    m_complete = round.isComplete();
    showButtons();
}

// Called both when the row is built and when the round changes, hence the null checks. It swaps
// the emphasis: "Details" is primary while the round runs, the first button once it is complete.
void VerifyScanningPage::showButtons()
{
    if (m_first) {
        m_first->setType(m_complete ? CButtonType::primary : CButtonType::secondary);
        m_first->setLabel(m_complete ? localised(&Translations::complete) : localised(&Translations::cancel));
    }
    if (m_details)
        m_details->setType(m_complete ? CButtonType::secondary : CButtonType::primary);
}

void VerifyScanningPage::openDetails()
{
    pauseUntil(VerificationDetailsSheetAction(this).show());
}

void VerifyScanningPage::pressFirst()
{
    // The round as it stands at the press decides, not m_complete, which only drives the look of
    // the buttons. A complete round is not cleared here, since the summary still shows its
    // entries.
    if (ProviderScope::of(this).read(verificationStateProvider).isComplete()) {
        if (m_openSummary)
            m_openSummary();
        return;
    }
    // This is what sets "Cancel" apart from going back: onBack only closes the page and leaves the
    // round as it is.
    ProviderScope::of(this).notifier(verificationStateProvider).clear();
    if (m_close)
        m_close();
}

// Each code is taken out of the round after the one before has been stored; a code no longer in
// the round (reported again before its removal showed) is skipped, so one deletion warns once.
void VerifyScanningPage::queueDeleted(const QStringList &codes)
{
    for (const QString &code : codes)
        if (!m_deleted.contains(code))
            m_deleted << code;
    // While a removal is under way, its end carries on with the queue; starting again here would
    // let two removals overlap.
    if (!m_handlingDeleted)
        handleNextDeleted();
}

// Starts at most one removal per call and is called again when that one has settled. With A, B and
// C queued and B no longer in the round, the first call starts A, the second skips B and starts C,
// and the third finds the queue empty and warns once.
void VerifyScanningPage::handleNextDeleted()
{
    foundation::ProviderContainer &container = ProviderScope::of(this);
    while (!m_deleted.isEmpty()) {
        const QString code = m_deleted.takeFirst();
        if (!container.read(verificationStateProvider).allItemIdsToVerify.contains(code))
            continue;
        // Both flags are set before the removal starts, so codes reported meanwhile only join the
        // queue.
        m_handlingDeleted = true;
        m_tookOutAny = true;
        // The handler takes the future without reading its result, so a removal that failed
        // doesn't hold up the codes behind it.
        foundation::onSettled(container.notifier(verificationStateProvider).handleDeletedItem(code), this, [this](QFuture<void>) { handleNextDeleted(); });
        return;
    }
    // Reached only with an empty queue. The warning covers the whole run, and it is dropped, not
    // kept for later, when the page is hidden, because m_tookOutAny is cleared either way.
    m_handlingDeleted = false;
    if (m_tookOutAny && isVisible())
        CFlashBarExtension::showCWarningBar(this, localised(&Translations::itemsDeletedDuringVerification));
    m_tookOutAny = false;
}

} // namespace tovrik

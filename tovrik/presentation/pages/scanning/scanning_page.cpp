/*
 * Collects codes from the camera and hands them over when the user chooses. Each detection passes
 * through detected(), which adds a new code to the list and then refreshes the chip with the count
 * and the button with the first code. choose() closes the page before it calls the caller back, so
 * it works on copies from then on. The chip slot and the button are made by the scanner view's
 * builders, and the two show methods do nothing while theirs is missing.
 */
#include "tovrik/presentation/pages/scanning/scanning_page.h"

#include "tovrik/application/facades/feedback_providers.h"
#include "tovrik/application/facades/haptics_facade.h"
#include "tovrik/core/orientation_utils.h"
#include "tovrik/domain/feedback/haptic_command.h"
#include "tovrik/presentation/components/scanner/scanner_overlay.h"
#include "tovrik/presentation/components/scanner/scanner_view.h"
#include "tovrik/presentation/localised.h"
#include "tovrik_ui/components/buttons/c_button.h"
#include "tovrik_ui/components/extra/c_chip.h"
#include "tovrik_ui/layout/layout_box.h"
#include "tovrik_ui/screen/provider_scope.h"
#include "tovrik_ui/theme/text_styles.h"

#include <QBoxLayout>

namespace tovrik {

using namespace tovrik_ui;

ScanningPage::ScanningPage(std::function<void(const QStringList &)> onIdsScanned, bool allowMultiple,
                           std::function<void()> close, std::function<void()> onBack, QWidget *parent)
    : CameraPage(parent), m_onIdsScanned(std::move(onIdsScanned)), m_allowMultiple(allowMultiple), m_close(std::move(close))
{
    ScannerViewOptions options;
    options.onDetect = [this](const QList<scanner::DetectedCode> &codes) {
        // Only the first code of a batch counts, and none while scanning is paused.
        if (isScanning() && !codes.isEmpty())
            detected(codes.first().rawText.value_or(QString()));
    };
    options.topBarActions = [this] {
        auto *slot = new QWidget;
        m_chipSlot = Row{}.attachTo(slot); // the count's chip is replaced as the count changes
        // Called after m_chipSlot is set, as it would return without making the first chip
        // otherwise.
        showCount();
        return QList<QWidget *>{slot};
    };
    options.overlayBuilder = [this] { return makeOverlay(); };
    options.bottomBuilder = [this] {
        m_choose = new CButton(CButtonType::primaryDisabled, CButtonSize::large, UiText(), [this] { choose(); });
        m_choose->setObjectName(QStringLiteral("choose"));
        m_choose->setFullWidth(true);
        // The button is made with an empty label; this fills it from what has been collected so
        // far.
        showChoice();
        return scannerButtonRow({m_choose.data()});
    };
    options.onBack = std::move(onBack);
    showScanner(std::move(options));
}

void ScanningPage::detected(const QString &code)
{
    // Detecting A, B, A leaves the list at A, B and the count at 2, while the vibration below runs
    // three times.
    if (!m_collected.contains(code)) {
        m_collected.append(code);
        showCount();
        showChoice();
    }
    HapticCommand vibration;
    vibration.duration = 50;
    ProviderScope::of(this).read(hapticsFacadeProvider)->vibrate(vibration);
}

void ScanningPage::choose()
{
    if (m_collected.isEmpty())
        return;
    // Closing may take the page down: what the caller gets is taken first.
    const auto onIdsScanned = m_onIdsScanned;
    const QStringList codes = m_collected;
    if (m_close)
        m_close();
    // The page may be gone by now, so from here on only the local copies and a static call are
    // used.
    if (onIdsScanned)
        onIdsScanned(codes);
    OrientationUtils::setPreferendOrientations();
}

void ScanningPage::showCount()
{
    if (!m_chipSlot)
        return;
    // The chip's text holds its count by value, so the old chip is deleted and a new one made.
    // takeAt() only takes the item out of the layout, which leaves both the widget and the item to
    // be deleted here.
    while (QLayoutItem *item = m_chipSlot->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    auto *chip = new CChip(CChipType::big, localised([n = m_collected.size()](const Translations &t) { return t.scannedCount(n); }));
    chip->setObjectName(QStringLiteral("scannedCount"));
    m_chipSlot->addWidget(chip);
}

void ScanningPage::showChoice()
{
    if (!m_choose)
        return;
    // A null string stands for an empty list: it keeps the button in its disabled look and its
    // label without a code.
    const QString first = m_collected.isEmpty() ? QString() : m_collected.first();
    m_choose->setType(first.isNull() ? CButtonType::primaryDisabled : CButtonType::primary);
    // With A and B collected the label is the choose text, then ": " in bold and A in regular
    // weight; B shows only in the count.
    m_choose->setLabelSpan([first](const CustomColorScheme &) {
        TextSpan span{localised(&Translations::choose), AppTextStyles::bold16(), {}};
        if (!first.isNull()) {
            span.children.append({UiText(QStringLiteral(": ")), AppTextStyles::bold16(), {}});
            span.children.append({UiText(first), AppTextStyles::regular16(), {}});
        }
        return span;
    });
}

} // namespace tovrik

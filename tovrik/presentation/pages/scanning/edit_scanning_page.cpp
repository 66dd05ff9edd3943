#include "tovrik/presentation/pages/scanning/edit_scanning_page.h"

#include "tovrik/application/services/resolved_scanned_items_notifier.h"
#include "tovrik/application/services/scanned_items_notifier.h"
#include "tovrik/domain/states/scanned_items_state.h"
#include "tovrik/presentation/components/scanner/animated_counters.h"
#include "tovrik/presentation/components/scanner/scanner_overlay.h"
#include "tovrik/presentation/components/scanner/scanner_view.h"
#include "tovrik/presentation/dialogs/sheets/actions/edit_scanned_items_sheet_action.h"
#include "tovrik/presentation/localised.h"
#include "tovrik_ui/components/buttons/c_button.h"
#include "tovrik_ui/layout/layout_box.h"
#include "tovrik_ui/screen/consumer_view.h"
#include "tovrik_ui/screen/provider_scope.h"
#include "tovrik_ui/theme/text_styles.h"

#include <QLayout>

namespace tovrik {

using namespace tovrik_ui;

namespace {

UiText scannedCountText(qint64 n)
{
    return localised([n](const Translations &t) { return t.scannedCount(n); });
}

// "Details: " and the count, white on the primary button. The button places its leading view
// only when told: the label tells it whenever its own size changes (the texts arriving with the
// theme or the language, a count of another width).
class DetailsLabel : public QWidget {
public:
    explicit DetailsLabel(AnimatedCountText *count)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        Row{TextSpanView::plain(localised([](const Translations &t) { return t.details() + QStringLiteral(": "); }),
                                [](const CustomColorScheme &) { return AppTextStyles::bold16().copyWith(QColor(Qt::white)); }),
            count}
            .attachTo(this);
    }

protected:
    bool event(QEvent *event) override
    {
        const bool handled = QWidget::event(event);
        // Measured before the page joined a themed tree, the texts had no table yet: measured
        // again once shown.
        if (event->type() == QEvent::Show)
            for (QWidget *child : findChildren<QWidget *>())
                child->updateGeometry();
        if (event->type() == QEvent::LayoutRequest || event->type() == QEvent::ParentChange)
            if (auto *button = qobject_cast<CButton *>(parentWidget())) {
                // The button leaves a gap after its leading view: as wide an inset before it keeps
                // the label centred.
                const int inset = qRound(button->leadingGap());
                if (layout()->contentsMargins().left() != inset)
                    layout()->setContentsMargins(inset, 0, 0, 0);
                button->leadingChanged();
            }
        return handled;
    }
};

} // namespace

EditScanningPage::EditScanningPage(std::function<void()> close, QWidget *parent) : CameraPage(parent), m_close(std::move(close))
{
    ScannerViewOptions options;
    options.onDetect = [this](const QList<scanner::DetectedCode> &codes) {
        if (!isScanning() || codes.isEmpty())
            return;
        const std::optional<QString> text = codes.first().rawText;
        if (text && !text->isEmpty())
            ProviderScope::of(this).notifier(scannedItemsProvider).addScan(*text);
    };
    options.topBarActions = [this] {
        m_chip = new AnimatedScannedCountChip(scannedCountText(m_count), m_count);
        m_chip->setObjectName(QStringLiteral("scannedCount"));
        return QList<QWidget *>{m_chip.data()};
    };
    options.overlayBuilder = [this] { return makeOverlay(); };
    options.bottomBuilder = [this] {
        auto *cancel = new CButton(CButtonType::secondary, CButtonSize::large, localised(&Translations::cancel), [this] {
            if (m_close)
                m_close();
        });
        cancel->setObjectName(QStringLiteral("cancel"));
        cancel->setFullWidth(true);
        auto *details = new CButton(CButtonType::primary, CButtonSize::large, UiText(), [this] { openDetails(); });
        details->setObjectName(QStringLiteral("details"));
        details->setFullWidth(true);
        m_countText = new AnimatedCountText(m_count, [](const CustomColorScheme &) { return AppTextStyles::regular16().copyWith(QColor(Qt::white)); });
        m_countText->setObjectName(QStringLiteral("detailsCount"));
        details->setLeading(new DetailsLabel(m_countText));
        return scannerButtonRow({cancel, details});
    };
    options.onBack = [this] {
        if (m_close)
            m_close();
    };
    showScanner(std::move(options));
    // The tally shows in the counters; the resolution stays observed while the page is open, so
    // that its marking, clean-up and sounds run during scanning.
    ConsumerView::bind(this, [this](ViewRef &ref) {
        ref.listen(scannedItemsProvider, [this](const ScannedItemsState &tally) { showCount(tally.scannedItems.size()); },
                   {.fireImmediately = true});
        ref.listen(resolvedScannedItemsProvider, [](const foundation::AsyncValue<ResolvedScannedItems> &) {});
    });
}

void EditScanningPage::showCount(qint64 count)
{
    m_count = count;
    if (m_chip)
        m_chip->setValue(scannedCountText(count), count);
    if (m_countText)
        m_countText->setCount(count);
}

void EditScanningPage::openDetails()
{
    pauseUntil(EditScannedItemsSheetAction(this).show());
}

} // namespace tovrik

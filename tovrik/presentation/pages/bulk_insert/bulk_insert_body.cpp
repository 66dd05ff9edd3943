/*
 * Lays out the import as a type toggle, a stepper, the view of the current step and a row of
 * buttons, all drawn from importStateProvider and not from fields of its own. Each part watches
 * only the slice of the state it shows, so a change of canContinue rebuilds the buttons but not
 * the step view. Clicks go the other way: they call the notifier, and the changed state comes back
 * through the watches. Both cancelling on the first step and the confirm step's callback end in
 * leave.
 */
#include "tovrik/presentation/pages/bulk_insert/bulk_insert_body.h"

#include "tovrik/application/use_cases/import/import_state_notifier.h"
#include "tovrik/presentation/icons/screen_icons.h"
#include "tovrik/presentation/localised.h"
#include "tovrik/presentation/pages/bulk_insert/bulk_insert_texts.h"
#include "tovrik/presentation/pages/bulk_insert/bulk_insert_confirm_step.h"
#include "tovrik/presentation/pages/bulk_insert/bulk_insert_preview_step.h"
#include "tovrik/presentation/pages/bulk_insert/bulk_insert_select_file_step.h"
#include "tovrik/presentation/router/router_provider.h"
#include "tovrik/presentation/router/app_router.h"
#include "tovrik_ui/components/buttons/c_button.h"
#include "tovrik_ui/components/buttons/c_multi_toggle_button.h"
#include "tovrik_ui/components/data/c_stepper.h"
#include "tovrik_ui/constants/c_icons.h"
#include "tovrik_ui/layout/layout_box.h"
#include "tovrik_ui/screen/consumer_view.h"
#include "tovrik_ui/screen/provider_scope.h"

#include <QPointer>

namespace tovrik {

using namespace tovrik_ui;

namespace {

CMultiToggleButtonOptions toggleOptions()
{
    CMultiToggleButtonOptions options;
    // In the order of the toggle's texts: the tag belongs to labels at index 0, the package to
    // items at index 1.
    options.icons = {CIcons::tag, CIcons::package};
    options.expanded = true;
    return options;
}

// Stops at the first step: confirm gives preview, while preview and selectFile both give
// selectFile. goBack therefore handles selectFile itself before asking.
ImportStep previous(ImportStep step) { return step == ImportStep::confirm ? ImportStep::preview : ImportStep::selectFile; }
// Stops at the last step: selectFile gives preview, preview and confirm both give confirm.
ImportStep next(ImportStep step) { return step == ImportStep::selectFile ? ImportStep::preview : ImportStep::confirm; }

} // namespace

BulkInsertBody::BulkInsertBody(std::function<void()> onCancel, QWidget *parent) : QWidget(parent), m_onCancel(std::move(onCancel))
{
    // Any step: choosing a type starts the import over with that type.
    auto *type = new ConsumerView([](ViewRef &ref) -> QWidget * {
        const ImportType type = ref.watch(importStateProvider.select([](const ImportState &s) { return s.importType; }));
        QWidget *view = ref.view();
        // int(type) is used as the selected index, so the values of ImportType have to follow the
        // order of the two texts, in step with the `index == 1` test below.
        auto *toggle = new CMultiToggleButton(
            {bulkInsertText([](const auto &b) { return b.labels(); }), bulkInsertText([](const auto &b) { return b.items(); })}, int(type),
            [view, type](int index) {
                const ImportType chosen = index == 1 ? ImportType::items : ImportType::labels;
                // The chosen type again keeps the file read.
                if (chosen != type)
                    ProviderScope::of(view).notifier(importStateProvider).setImportType(chosen);
            },
            toggleOptions());
        toggle->setObjectName(QStringLiteral("typeToggle"));
        return toggle;
    });

    auto *steps = new ConsumerView([](ViewRef &ref) -> QWidget * {
        const ImportStep step = ref.watch(importStateProvider.select([](const ImportState &s) { return s.currentStep; }));
        // The stepper counts from one: an enum value of 0 is shown as step 1, and 2 as step 3.
        // ImportStep must therefore keep the order of the three texts.
        auto *stepper = new CStepper({.currentStep = int(step) + 1,
                                      .steps = {bulkInsertText([](const auto &b) { return b.steps().selectFile(); }),
                                                bulkInsertText([](const auto &b) { return b.steps().preview(); }),
                                                bulkInsertText([](const auto &b) { return b.steps().confirm(); })}});
        stepper->setObjectName(QStringLiteral("stepper"));
        return stepper;
    });

    // A new step replaces the step view, and with it that step's own state.
    auto *stepView = new ConsumerView([this](ViewRef &ref) -> QWidget * {
        // Only the step is watched here. Watching more of the state would rebuild the view during
        // a step and lose what it holds itself.
        const ImportStep step = ref.watch(importStateProvider.select([](const ImportState &s) { return s.currentStep; }));
        QWidget *view = nullptr;
        if (step == ImportStep::selectFile)
            view = new BulkInsertSelectFileStep(ref.container());
        else if (step == ImportStep::preview)
            view = new BulkInsertPreviewStep;
        else
            view = new BulkInsertConfirmStep([self = QPointer<BulkInsertBody>(this)] {
                if (self)
                    self->leave();
            });
        view->setObjectName(QStringLiteral("step"));
        return view;
    });

    auto *buttons = new ConsumerView([this](ViewRef &ref) -> QWidget * {
        // Both values are watched as one pair, so a change of either rebuilds the row: the step
        // decides the labels and whether there is a next button, canContinue whether it can be
        // pressed.
        const auto [step, canContinue] = ref.watch(importStateProvider.select(
            [](const ImportState &s) { return std::pair<ImportStep, bool>(s.currentStep, s.canContinue()); }));
        const QPointer<BulkInsertBody> self(this);
        auto *back = new CButton(CButtonType::tertiary, CButtonSize::medium,
                                 step == ImportStep::selectFile ? bulkInsertText([](const auto &b) { return b.cancel(); })
                                                                : bulkInsertText([](const auto &b) { return b.back(); }),
                                 [self] {
                                     if (self)
                                         self->goBack();
                                 });
        back->setObjectName(QStringLiteral("back"));
        back->setIcon(screen_icons::arrowLeft);
        back->setFullWidth(true);
        // Stays null on the confirm step, which has no step after it.
        QWidget *nextButton = nullptr;
        if (step != ImportStep::confirm) {
            auto *next = new CButton(canContinue ? CButtonType::primary : CButtonType::primaryDisabled, CButtonSize::medium,
                                     bulkInsertText([](const auto &b) { return b.next(); }));
            // The disabled look comes from the button type alone, so the handler is left out as
            // well; a press then has nothing to run.
            if (canContinue) {
                next->setOnPressed([self] {
                    if (self)
                        self->goNext();
                });
            }
            next->setObjectName(QStringLiteral("next"));
            next->setIcon(screen_icons::arrowRight);
            next->setFullWidth(true);
            nextButton = next;
        }
        return Row{grow(back), grow(nextButton)}.spacing(12).widget();
    });
    Column{type, steps, grow(stepView), buttons}.spacing(16).attachTo(this);
}

void BulkInsertBody::goBack()
{
    // Reads the state at the click instead of relying on the step the button was built for. On the
    // first step, where the button says cancel, going back means leaving.
    const ImportStep step = ProviderScope::of(this).read(importStateProvider).currentStep;
    if (step == ImportStep::selectFile) {
        leave();
        return;
    }
    ProviderScope::of(this).notifier(importStateProvider).goToStep(previous(step));
}

void BulkInsertBody::goNext()
{
    const ImportState state = ProviderScope::of(this).read(importStateProvider);
    // Repeats the conditions under which the button is offered, because goNext acts on the state
    // as it is now, which may have changed since the row was built.
    if (!state.canContinue() || state.currentStep == ImportStep::confirm)
        return;
    ProviderScope::of(this).notifier(importStateProvider).goToStep(next(state.currentStep));
}

void BulkInsertBody::leave()
{
    // A callback from the frame takes precedence and is then the only thing that happens; popping
    // the route as well would leave twice.
    if (m_onCancel) {
        m_onCancel();
        return;
    }
    // Without a callback the body counts as a routed page and goes back one route. Outside a
    // provider scope there is no router to ask, and nothing happens.
    if (foundation::ProviderContainer *container = ProviderScope::containerOf(this))
        container->read(routerProvider)->pop();
}

} // namespace tovrik

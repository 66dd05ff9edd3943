#pragma once

// The inputs and sheets over the real creation state: a local register with stored settings and
// the window's fake clock and timers (advance() moves the save and suggestion timers too).

#include "tovrik/presentation/dialogs/sheets/generic/generic_sheet_fixture.h"
#include "tovrik/presentation/screen_register.h"

#include "tovrik/presentation/providers/item_creation_state_notifier.h"
#include "tovrik/presentation/providers/item_creation_ui_state.h"

struct WithRegister {
    explicit WithRegister(const tovrik::LocalSettings &stored = {}) : reg(stored) {}
    testsupport::ScreenRegister reg;
};

class CreationInputsTest : public WithRegister, public GenericSheetTest {
protected:
    explicit CreationInputsTest(const tovrik::LocalSettings &stored = {})
        : WithRegister(stored), GenericSheetTest(moreOverrides(), reg.settings.logger)
    {
    }
    ~CreationInputsTest() override = default;

    tovrik::ItemCreationStateNotifier &form() { return container().notifier(tovrik::itemCreationStateProvider); }
    tovrik::ItemCreationState state() { return container().read(tovrik::itemCreationStateProvider); }

private:
    std::vector<foundation::ProviderOverride> moreOverrides()
    {
        auto all = reg.overrides();
        // The window's timers, made with the fixture after this list.
        all.push_back(tovrik::timersProvider.overrideWith([this](foundation::Ref &) -> foundation::TimersPtr { return timers; }));
        all.push_back(tovrik::currentLocaleProvider.overrideWithValue(tovrik::AppLocale(tovrik::AppLocale::en)));
        return all;
    }
};

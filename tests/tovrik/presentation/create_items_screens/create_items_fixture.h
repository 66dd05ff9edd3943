#pragma once

#include "../dialogs/sheets/items/item_sheets_fixture.h"

#include "tovrik/core/timing_providers.h"
#include "tovrik/presentation/providers/item_creation_state_notifier.h"
#include "tovrik/presentation/router/app_router.h"
#include "tovrik/presentation/router/router_provider.h"
#include "tovrik_ui/components/feedback/c_flash_bar.h"
#include "tovrik_ui/components/inputs/c_text_input.h"

#include <QLineEdit>

namespace createitems {

using namespace itemsheets;

// The register of the item sheets (a shed and a garage, a tool type, red and blue tags, a drill
// and a saw) with the application's router, whose navigator fills the window under any sheet.
class CreateItemsTest : public ItemSheetsTest {
protected:
    void SetUp() override
    {
        // Past the onboarding, so the router shows the items screen.
        reg.settings.startUp.hasSeenOnboarding = true;
        testsupport::await(reg.settings.service->updateSettings(reg.settings.startUp));
        // Dates are checked against the test's day, not the machine's.
        extraOverrides.push_back(clockProvider.overrideWithValue(clock));
        ItemSheetsTest::SetUp();
        routerWatch = container().listen(routerProvider, [](const AppRouterPtr &) {});
        router = container().read(routerProvider);
    }
    void TearDown() override
    {
        ItemSheetsTest::TearDown();
        routerWatch = {};
        router.reset();
    }

    // The window at `width`, holding the router's screens (started on the items screen).
    QWidget *window(int width, int height = 820)
    {
        QWidget *navigator = router->navigator();
        mount(navigator, width, height);
        router->start();
        advance(400);
        return navigator;
    }
    ItemCreationState state() { return container().read(itemCreationStateProvider); }
    ItemCreationStateNotifier &creation() { return container().notifier(itemCreationStateProvider); }

    // Types `text` into the line edit of the input called `name` inside `scope`.
    void type(QWidget *scope, const QString &name, const QString &text)
    {
        auto *input = scope->findChild<CTextInput *>(name);
        ASSERT_NE(input, nullptr) << name.toStdString();
        QTest::keyClicks(input->editor(), text);
        settle();
    }
    // Lets the 300 ms code suggestions for the name arrive.
    bool codesArrive()
    {
        advance(350);
        return waitFor([&] { return !state().generatedItemIds.isEmpty(); });
    }

    struct Bar {
        QString title, content;
        QStringList details;
        bool operator==(const Bar &) const = default;
    };
    // The flash bars shown, oldest first (texts in the window's language).
    QList<Bar> bars()
    {
        QList<Bar> shown;
        const TextTable texts = host().theme().texts();
        for (CFlashBar *bar : host().window()->findChildren<CFlashBar *>()) {
            Bar b{bar->titleText(), bar->contentText(), {}};
            for (const CFlashBarDetail &detail : bar->config().details)
                b.details << detail.label.resolve(texts) + "=" + detail.value.resolve(texts);
            shown << b;
        }
        return shown;
    }
    // Waits for the "Created" bar, the last step of a creation: a test that ends before it would
    // leave the creation's lookups to finish against the next test's register.
    bool createdBarShows()
    {
        return waitFor([&] {
            for (const Bar &bar : bars())
                if (bar.title == QStringLiteral("Created"))
                    return true;
            return false;
        });
    }
    // The items named `name`: "<code>:<count>:<instances>" each, by code.
    QStringList itemsNamed(const QString &name)
    {
        QStringList found;
        for (const auto &row : testsupport::await(reg.database->getAll(
                 QStringLiteral("SELECT itemId, count, instancesType FROM items WHERE name = ? ORDER BY itemId"), {name})))
            found << row["itemId"].toString() + ":" + row["count"].toString() + ":" + row["instancesType"].toString();
        return found;
    }
    QString idOfItem(const QString &name)
    {
        const auto rows = testsupport::await(reg.database->getAll(QStringLiteral("SELECT id FROM items WHERE name = ? LIMIT 1"), {name}));
        return rows.isEmpty() ? QString() : rows.first()["id"].toString();
    }

    foundation::ProviderSubscription routerWatch;
    AppRouterPtr router;
};

} // namespace createitems

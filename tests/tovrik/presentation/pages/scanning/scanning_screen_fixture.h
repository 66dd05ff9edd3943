#pragma once

#include "tovrik/presentation/app_texts.h"
#include "tovrik/presentation/dialogs/sheets/open_sheets.h"
#include "tovrik/presentation/router/app_router.h"
#include "tovrik/presentation/screen_register.h"

#include "support/platform/fake_platform_services.h"
#include "support/scanning/test_frames.h"
#include "support/screen/screen_test.h"

#include "scanner/code_scanner.h"
#include "scanner/fake_frame_source.h"
#include "scanner/scanner_controller.h"
#include "tovrik/application/facades/feedback_providers.h"
#include "tovrik/infrastructure/local_storage/local_settings_n.h"
#include "tovrik/application/services/verification_state_notifier.h"
#include "tovrik/core/timing_providers.h"
#include "tovrik/infrastructure/platform/platform_providers.h"
#include "tovrik/presentation/components/scanner/camera_access_provider.h"
#include "tovrik/presentation/dialogs/sheets/sheet_presentation_providers.h"
#include "tovrik/presentation/dialogs/sheets/utils/sheet_feedback.h"
#include "tovrik/presentation/router/router_provider.h"
#include "tovrik_ui/components/buttons/c_button.h"
#include "tovrik_ui/components/feedback/c_flash_bar.h"
#include "tovrik_ui/modal_sheet/paged_modal_sheet.h"
#include "tovrik_ui/modal_sheet/sheet_page_view.h"

#include <QSignalSpy>
#include <QTest>

namespace scanningscreens {

using namespace tovrik;
using namespace tovrik_ui;

// How long a sheet takes to open, with its animation.
constexpr int openMs = 600;

inline ModalSheetType typeByWidth(QWidget *context)
{
    const int w = context->window()->width();
    return w < 768 ? ModalSheetType::bottomSheet : w < 1024 ? ModalSheetType::dialog : ModalSheetType::sideSheet;
}

// Made before the screen fixture and gone after it, so the register outlives the container.
struct WithRegister {
    explicit WithRegister(const LocalSettings &stored = LocalSettings{.hasSeenOnboarding = true}) : reg(stored) {}
    testsupport::ScreenRegister reg;
};

// The application's router over a local register, on the fake clocks, with recorders of sounds,
// vibrations and the clipboard; sheets open over the router's window.
class ScanningScreenTest : protected WithRegister, public testsupport::ScreenTest {
protected:
    void SetUp() override
    {
        auto overrides = reg.overrides();
        overrides.push_back(audioPlayerProvider.overrideWithValue(audio));
        overrides.push_back(vibrationServiceProvider.overrideWithValue(vibration));
        overrides.push_back(clipboardProvider.overrideWithValue(clipboard));
        overrides.push_back(adaptiveModalTypeProvider.overrideWithValue(typeByWidth));
        overrides.push_back(timersProvider.overrideWithValue(timers));
        overrides.push_back(clockProvider.overrideWithValue(std::static_pointer_cast<foundation::Clock>(clock)));
        overrides.push_back(cameraAccessProvider.overrideWithValue(std::make_shared<const scanner::FixedCameraAccess>(camera)));
        overrides.push_back(rootFeedbackViewProvider.overrideWithValue(RootFeedbackView([this]() -> QWidget * { return &host(); })));
        vibration->vibrator = true;
        overrideProviders(std::move(overrides));
        setTexts(testsupport::appTexts());
        host().setMargins(0);
    }

    // Starts the router on the items page in a window `width` wide; the root view watches the
    // settings and the router for the life of the container.
    void startRouter(int width = 420, int height = 820)
    {
        settingsWatch = container().listen(localSettingsNProvider, [](const LocalSettings &) {});
        routerWatch = container().listen(routerProvider, [](const AppRouterPtr &) {});
        router = container().read(routerProvider);
        mount(router->navigator(), width, height);
        router->start();
        settle();
    }

    void addItem(const QString &id, const QString &code, const QString &updated = QStringLiteral("2026-01-01T00:00:00.000Z"),
                 const QString &instances = QStringLiteral("independent"), int count = 1)
    {
        reg.sql(QStringLiteral("INSERT INTO items (id, name, count, instancesType, itemId, organizationId, createdAt, updatedAt) "
                               "VALUES (?, ?, ?, ?, ?, '', ?, ?)"),
                {id, QStringLiteral("Item ") + code, count, instances, code, updated, updated});
    }
    // One column of a stored item, as text.
    QString stored(const QString &id, const QString &column)
    {
        const auto rows = testsupport::await(reg.database->getAll(QStringLiteral("SELECT %1 AS v FROM items WHERE id = ?").arg(column), {id}));
        return rows.isEmpty() ? QString() : rows.first()["v"].toString();
    }
    // Shows the camera of `controller` a frame with these codes and waits until it was decoded.
    void showCodes(scanner::ScannerController *controller, const QStringList &codes)
    {
        QList<testsupport::DrawnCode> drawn;
        for (int i = 0; i < codes.size(); ++i)
            drawn.append({codes[i], QPoint(260 + 380 * i, 360), 240});
        QSignalSpy decoded(controller->codeScanner(), &scanner::CodeScanner::frameDecoded);
        ASSERT_TRUE(camera->push(testsupport::codeFrame(drawn)));
        ASSERT_TRUE(decoded.wait(10000));
        settle();
    }

    bool waitFor(const std::function<bool()> &condition, int ms = 5000) { return testsupport::processEventsUntil(condition, ms); }

    PagedModalSheet *sheet()
    {
        const auto open = sheettest::openSheets(*host().window());
        return open.isEmpty() ? nullptr : open.last();
    }
    QStringList pageIds() { return sheettest::pageIdsOf(sheet()); }
    // The view named `name` of the page on top of the open sheet.
    template <typename W>
    W *onTop(const QString &name = {})
    {
        return sheettest::onTopOf<W>(sheet(), name);
    }
    template <typename W>
    QList<W *> allOnTop()
    {
        PagedModalSheet *s = sheet();
        return s && s->currentPageView() ? s->currentPageView()->findChildren<W *>() : QList<W *>{};
    }
    // The shown button named `name` of the open sheet, or the button inside the view so named (an action bar's among them).
    QWidget *buttonIn(const QString &name)
    {
        if (PagedModalSheet *s = sheet())
            for (QWidget *view : s->findChildren<QWidget *>(name))
                if (view->isVisible()) {
                    if (auto *button = qobject_cast<CButton *>(view))
                        return button;
                    if (auto *button = view->findChild<CButton *>())
                        return button;
                }
        return nullptr;
    }
    void tap(QWidget *widget)
    {
        ASSERT_NE(widget, nullptr);
        QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
        settle();
    }
    QStringList flashBars()
    {
        QStringList shown;
        for (CFlashBar *bar : host().window()->findChildren<CFlashBar *>())
            shown << bar->contentText();
        return shown;
    }
    std::optional<VerificationState> storedRound() { return reg.settings.current().verificationState; }

    std::shared_ptr<platformfakes::FakeAudioPlayer> audio = std::make_shared<platformfakes::FakeAudioPlayer>();
    std::shared_ptr<platformfakes::FakeVibrationService> vibration = std::make_shared<platformfakes::FakeVibrationService>();
    std::shared_ptr<scanner::FakeFrameSource> camera = std::make_shared<scanner::FakeFrameSource>();
    std::shared_ptr<platformfakes::FakeClipboard> clipboard = std::make_shared<platformfakes::FakeClipboard>();
    foundation::ProviderSubscription settingsWatch;
    foundation::ProviderSubscription routerWatch;
    AppRouterPtr router;
};

} // namespace scanningscreens

#pragma once

#include "tovrik/presentation/utils/after_paint.h"

#include "foundation/providers/provider_container.h"
#include "foundation/stream.h"

#include <QFuture>
#include <QLocale>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <vector>

namespace tovrik_ui {
class AppTheme;
class CHeroineController;
} // namespace tovrik_ui

namespace tovrik {

class AppRouter;
class FeatureTourWrapper;
struct LocalSettings;

// The root view: joins the provider container to the window. It places the theme (the scheme and
// the text table of the settings) and the container on itself, shows the router's pages, keeps
// the long-lived services alive, follows the application's state (a session refresh when it comes
// to the front) and the system's language, and seeds the local-only register once.
class MyApp : public QWidget {
    Q_OBJECT
public:
    explicit MyApp(foundation::ProviderContainer &container, QWidget *parent = nullptr);
    ~MyApp() override;

    AppRouter *router() const;
    // The flights of the shared elements on the current router's navigation.
    tovrik_ui::CHeroineController *flights() const { return m_flights.get(); }
    bool isSeeding() const { return m_seeding; }

    // The system's languages changed (the first is the preferred one): without a saved language
    // the interface follows it once its table is loaded. The platform reports the change as
    // QEvent::LocaleChange on the application (the hosts forward theirs there); the root view then
    // reads the system's locale again and calls this.
    QFuture<void> systemLocalesChanged(const QList<QLocale> &locales);
    // The application's state changed (front, back, hidden).
    void applicationStateChanged(Qt::ApplicationState state);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void watchProviders();
    void settingsChanged(const LocalSettings &settings);
    void watchDataNotices();
    void showRouter(const std::shared_ptr<AppRouter> &router);
    // Registers a check that runs once after the next painted frame.
    void seedLocalModeIfNeeded();
    void seedIfConditionsMet();
    void refreshSessionIfNeeded();
    void afterNextFrame(std::function<void()> callback);

    foundation::ProviderContainer &m_container;
    tovrik_ui::AppTheme *m_theme;
    // The container placed on the host's window too, while this view stands in it.
    QPointer<QObject> m_windowScope;
    std::vector<foundation::ProviderSubscription> m_subscriptions;
    foundation::ProviderSubscription m_notifications;
    foundation::Subscription m_refusals;
    foundation::Subscription m_damage;
    foundation::Subscription m_settingsNotSaved;
    std::shared_ptr<AppRouter> m_router;
    std::shared_ptr<tovrik_ui::CHeroineController> m_flights;
    FeatureTourWrapper *m_tourWrapper = nullptr;
    AfterPaint m_afterFrame;
    bool m_seeding = false;
    bool m_shownOnce = false;
};

} // namespace tovrik

#pragma once

#include "tovrik_ui/animation/spring_animation.h"
#include "tovrik_ui/screen/navigation_observers.h"

#include <QObject>
#include <QPixmap>
#include <QPointer>
#include <QRectF>

#include <memory>
#include <vector>

namespace tovrik_ui {

class CHeroineWrapper;

// Flies shared elements (CHeroineWrapper) between pages on a route change. The navigation calls
// beginNavigation with the leaving page before it changes routes and completeNavigation with the
// new page after it: every tag that is shown exactly once on both pages flies from its old to
// its new place and size on an overlay above the window, driven by smoothMotion (500 ms, no
// bounce). The flying picture cross-fades from the old element's look to the new one's, each
// drawn at its own aspect; both elements are hidden (keeping their room) until the flight lands.
// A closing sheet flies its elements back: the window it closes over is the new page. An element that shows on the
// new page a moment after it (its data read after the page opened) still flies when it shows
// within arrivalWindowMs. A new navigation lands the flights still in the air at once. The root
// view registers one controller as an observer of the router's navigation (NavigationObservers).
class CHeroineController : public QObject, public NavigationObserver {
    Q_OBJECT
public:
    static constexpr int arrivalWindowMs = 300;

    explicit CHeroineController(QObject *parent = nullptr);
    ~CHeroineController() override;

    void beginNavigation(QWidget *fromPage) override;
    void completeNavigation(QWidget *toPage) override;

    struct FlightState {
        QString tag;
        QRectF rect; // in the window's coordinates
        qreal progress;
    };
    QList<FlightState> flights() const;
    // The widget the flights are drawn on (none while nothing flies).
    QWidget *overlay() const;
    // Lands every flight at once.
    void landAll();

signals:
    void landed();

private:
    class Overlay;
    friend class Overlay;
    struct Departure {
        QString tag;
        QPointer<CHeroineWrapper> hero;
        QPointer<QWidget> window;
        QRectF rect;
        QPixmap look;
    };
    struct Flight {
        QString tag;
        QPointer<CHeroineWrapper> from, to;
        QPointer<QWidget> window;
        QRectF start;
        QRectF lastTarget;
        QPixmap fromLook, toLook;
        std::unique_ptr<SpringAnimation> progress;
    };

    static QRectF rectIn(QWidget *widget, QWidget *window);
    // Starts the flights of `departures` whose element `page` shows once; answers those it lacks.
    QList<Departure> flyInto(QWidget *page, const QList<Departure> &departures);
    void fly(const Departure &departure, CHeroineWrapper *to);
    void showFlights(QWidget *window);
    // Elements that have not shown on the new page yet, until they do or the window has passed.
    void awaitArrivals(QWidget *toPage);
    void arrive();
    void stopAwaiting();
    QRectF currentRect(Flight &flight) const;
    void onProgress();
    void land(Flight &flight);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QList<Departure> m_departures;
    QList<Departure> m_arrivals;
    QPointer<QWidget> m_arrivalPage;
    std::shared_ptr<ClockTimer> m_arrivalWindow;
    bool m_arrivalQueued = false;
    std::vector<std::unique_ptr<Flight>> m_flights;
    QPointer<Overlay> m_overlay;
};

} // namespace tovrik_ui

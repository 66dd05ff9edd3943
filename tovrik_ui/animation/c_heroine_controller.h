#pragma once

#include "tovrik_ui/animation/spring_animation.h"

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
// bounce). The flying picture cross-fades from the old element's look to the new one's; both
// elements are hidden (keeping their room) until the flight lands. A new navigation lands the
// flights still in the air at once.
class CHeroineController : public QObject {
    Q_OBJECT
public:
    explicit CHeroineController(QObject *parent = nullptr);
    ~CHeroineController() override;

    void beginNavigation(QWidget *fromPage);
    void completeNavigation(QWidget *toPage);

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
    QRectF currentRect(Flight &flight) const;
    void onProgress();
    void land(Flight &flight);

    QList<Departure> m_departures;
    std::vector<std::unique_ptr<Flight>> m_flights;
    QPointer<Overlay> m_overlay;
};

} // namespace tovrik_ui

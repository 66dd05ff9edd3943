/*
 * Carries pictures of shared elements from one page to the next. beginNavigation photographs the
 * leaving page's elements into m_departures, and completeNavigation pairs them by tag with the new
 * page's through flyInto. fly() hides both elements and starts a spring, whose value changes come
 * back to onProgress, which repaints the overlay and lands finished flights. Departures without a
 * partner wait in m_arrivals while an application-wide event filter looks for elements that show
 * late. The overlay exists only while m_flights has entries and reads them directly.
 */
#include "tovrik_ui/animation/c_heroine_controller.h"

#include "tovrik_ui/animation/c_animation_config.h"
#include "tovrik_ui/animation/c_heroine_wrapper.h"

#include <QCoreApplication>
#include <QEvent>
#include <QHash>
#include <QPainter>
#include <QWidget>

#include <algorithm>
#include <utility>

namespace tovrik_ui {

namespace {
QRectF lerp(const QRectF &a, const QRectF &b, qreal t)
{
    // The mix is not clamped, so a spring value beyond 1 carries the rectangle past its target.
    // With t at 0.25, an edge going from 100 to 300 is at 150.
    auto mix = [t](qreal x, qreal y) { return x + (y - x) * t; };
    return QRectF(QPointF(mix(a.left(), b.left()), mix(a.top(), b.top())),
                  QPointF(mix(a.right(), b.right()), mix(a.bottom(), b.bottom())));
}

// Where a look is drawn in a flight's rectangle: as large as fits, centred, at the look's own
// aspect, so that its text and shapes are not squeezed while the rectangle morphs between two.
QRectF fittedLook(const QPixmap &look, const QRectF &rect)
{
    // A null picture has no aspect to keep, and its empty size returns the rectangle as it is.
    QSizeF size = look.deviceIndependentSize();
    if (size.isEmpty())
        return rect;
    // A 100 × 50 look in a 200 × 200 rectangle becomes 200 × 100, with 50 left free above and
    // below.
    size.scale(rect.size(), Qt::KeepAspectRatio);
    QRectF fitted(QPointF(0, 0), size);
    fitted.moveCenter(rect.center());
    return fitted;
}
} // namespace

// Covers the window above everything else and draws the flights; takes no input.
class CHeroineController::Overlay : public QWidget {
public:
    Overlay(CHeroineController *controller, QWidget *window) : QWidget(window), m_controller(controller)
    {
        setObjectName(QStringLiteral("heroineOverlay"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
        setGeometry(window->rect());
        // The window's size is not passed on to a child without a layout, so the overlay watches
        // for resizes itself.
        window->installEventFilter(this);
        show();
        raise();
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == parentWidget() && event->type() == QEvent::Resize)
            setGeometry(parentWidget()->rect());
        return QWidget::eventFilter(watched, event);
    }

    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        const qreal dpr = devicePixelRatioF();
        for (const auto &flight : m_controller->m_flights) {
            const QRectF rect = m_controller->currentRect(*flight);
            const QSize pixels = (rect.size() * dpr).toSize();
            if (pixels.isEmpty())
                continue;
            // A true cross-dissolve: the two looks add up to full coverage wherever both are opaque.
            const qreal t = std::clamp(flight->progress->value(), 0.0, 1.0);
            // The two looks are blended in an image of their own because the additive mode below
            // would otherwise add them to whatever the window already shows there. At a pixel
            // ratio of 2, a 100 × 40 rectangle gets 200 × 80 pixels.
            QImage frame(pixels, QImage::Format_ARGB32_Premultiplied);
            frame.setDevicePixelRatio(dpr);
            frame.fill(Qt::transparent);
            {
                QPainter p(&frame);
                p.setRenderHint(QPainter::SmoothPixmapTransform);
                const QRectF target(QPointF(0, 0), rect.size());
                p.setOpacity(1 - t);
                p.drawPixmap(fittedLook(flight->fromLook, target), flight->fromLook, QRectF(flight->fromLook.rect()));
                // With t at 0.25 the weights 0.75 and 0.25 add up to 1. Drawing the second look
                // over the first in the normal mode would reach only 0.8125, and the page would
                // shine through in mid-flight.
                p.setCompositionMode(QPainter::CompositionMode_Plus);
                p.setOpacity(t);
                p.drawPixmap(fittedLook(flight->toLook, target), flight->toLook, QRectF(flight->toLook.rect()));
            }
            painter.drawImage(rect.topLeft(), frame);
        }
    }

private:
    CHeroineController *m_controller;
};

CHeroineController::CHeroineController(QObject *parent) : QObject(parent) {}

// The overlay is a child of the window, not of the controller, and holds a plain pointer back to
// it, so landAll must delete it here. It also shows the hidden elements again.
CHeroineController::~CHeroineController()
{
    stopAwaiting();
    landAll();
}

QRectF CHeroineController::rectIn(QWidget *widget, QWidget *window)
{
    return QRectF(QPointF(widget->mapTo(window, QPoint(0, 0))), QSizeF(widget->size()));
}

void CHeroineController::beginNavigation(QWidget *fromPage)
{
    // Landing comes first: an element still in flight has its child hidden, and grab() below would
    // photograph it empty.
    landAll();
    stopAwaiting();
    m_departures.clear();
    if (!fromPage)
        return;
    QWidget *window = fromPage->window();
    // Tags are counted over the whole page before the first picture is taken, so that neither of
    // two elements sharing a tag departs.
    QHash<QString, int> count;
    const QList<CHeroineWrapper *> heroes = fromPage->findChildren<CHeroineWrapper *>();
    for (CHeroineWrapper *hero : heroes) {
        if (hero->isVisibleTo(fromPage))
            ++count[hero->tag()];
    }
    for (CHeroineWrapper *hero : heroes) {
        // A tag shown twice on one page names no single element: it does not fly.
        if (hero->isVisibleTo(fromPage) && count.value(hero->tag()) == 1)
            m_departures.append({hero->tag(), hero, window, rectIn(hero, window), hero->grab()});
    }
}

void CHeroineController::completeNavigation(QWidget *toPage)
{
    // Taking the departures out of the member lets each set be used for one navigation only, even
    // when there is no new page.
    const QList<Departure> departures = std::exchange(m_departures, {});
    if (!toPage)
        return;
    // Measure the new page as it will be shown.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    const QList<Departure> missing = flyInto(toPage, departures);
    if (!missing.isEmpty()) {
        m_arrivals = missing;
        awaitArrivals(toPage);
    }
}

QList<CHeroineController::Departure> CHeroineController::flyInto(QWidget *page, const QList<Departure> &departures)
{
    QWidget *window = page->window();
    QList<Departure> missing;
    for (const Departure &d : departures) {
        // The leaving page may have been deleted by now, which clears the pointer. Such a
        // departure, or one from another window, is dropped rather than reported as missing, so
        // nothing waits for it.
        if (!d.hero || d.window != window)
            continue;
        // A page that the leaving one stays inside while it goes (the window under a closing
        // sheet) still holds the element that departs: it is no target.
        QList<CHeroineWrapper *> targets = CHeroineWrapper::findIn(page, d.tag);
        targets.removeAll(d.hero.data());
        // No match means the element may still come, so it is handed back to the caller. Two or
        // more matches are ambiguous: the departure neither flies nor waits.
        if (targets.isEmpty())
            missing.append(d);
        else if (targets.size() == 1)
            fly(d, targets.first());
    }
    showFlights(window);
    return missing;
}

void CHeroineController::fly(const Departure &d, CHeroineWrapper *to)
{
    auto flight = std::make_unique<Flight>();
    flight->tag = d.tag;
    flight->from = d.hero;
    flight->to = to;
    flight->window = d.window;
    flight->start = d.rect;
    flight->lastTarget = rectIn(to, d.window);
    flight->fromLook = d.look;
    // The picture has to be taken before setInFlight(true) below hides the child it shows.
    flight->toLook = to->grab();
    flight->progress = std::make_unique<SpringAnimation>(CAnimationConfig::smoothMotion(), 0.0);
    connect(flight->progress.get(), &SpringAnimation::valueChanged, this, &CHeroineController::onProgress);
    d.hero->setInFlight(true);
    to->setInFlight(true);
    flight->progress->animateTo(1);
    m_flights.push_back(std::move(flight));
}

void CHeroineController::showFlights(QWidget *window)
{
    if (m_flights.empty())
        return;
    // One overlay serves all flights. It is raised each time, since widgets added after it would
    // be stacked above it.
    if (!m_overlay)
        m_overlay = new Overlay(this, window);
    m_overlay->raise();
    m_overlay->update();
}

void CHeroineController::awaitArrivals(QWidget *toPage)
{
    m_arrivalPage = toPage;
    // A filter on the application sees the events of every object in its thread, so it stays
    // installed only until the last arrival or the end of the time window.
    QCoreApplication::instance()->installEventFilter(this);
    m_arrivalWindow = AnimationClock::current()->singleShot(arrivalWindowMs, this, [this] { stopAwaiting(); });
}

bool CHeroineController::eventFilter(QObject *watched, QEvent *event)
{
    // A shared element showing anywhere may be one that the new page still lacks: the page's
    // layout settles first.
    if (event->type() == QEvent::Show && !m_arrivalQueued && qobject_cast<CHeroineWrapper *>(watched)) {
        // Several elements may show in one go; the flag folds them into a single queued arrive().
        m_arrivalQueued = true;
        QMetaObject::invokeMethod(this, &CHeroineController::arrive, Qt::QueuedConnection);
    }
    return QObject::eventFilter(watched, event);
}

void CHeroineController::arrive()
{
    m_arrivalQueued = false;
    // A queued call can run after the waiting has ended or the page has been deleted; it then only
    // cleans up.
    if (!m_arrivalPage) {
        stopAwaiting();
        return;
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    // What is still missing replaces the waiting list, so elements that show one after another
    // each get their flight.
    m_arrivals = flyInto(m_arrivalPage, m_arrivals);
    if (m_arrivals.isEmpty())
        stopAwaiting();
}

// Can be called at any time, also when nothing is awaited. The application object may already be
// gone when the controller is destroyed.
void CHeroineController::stopAwaiting()
{
    if (QCoreApplication *application = QCoreApplication::instance())
        application->removeEventFilter(this);
    if (m_arrivalWindow)
        m_arrivalWindow->cancel();
    m_arrivalWindow.reset();
    m_arrivals.clear();
    m_arrivalPage = nullptr;
}

QRectF CHeroineController::currentRect(Flight &flight) const
{
    // The new place is read every frame, so a page still settling is followed.
    const QRectF target = flight.to ? rectIn(flight.to, flight.window ? flight.window.data() : flight.to->window())
                                    : flight.lastTarget;
    // Remembering the place lets the flight finish towards it if the new element is deleted on the
    // way.
    flight.lastTarget = target;
    return lerp(flight.start, target, flight.progress->value());
}

QList<CHeroineController::FlightState> CHeroineController::flights() const
{
    QList<FlightState> out;
    for (const auto &f : m_flights)
        out.append({f->tag, currentRect(*f), f->progress->value()});
    return out;
}

QWidget *CHeroineController::overlay() const { return m_overlay; }

void CHeroineController::land(Flight &flight)
{
    if (flight.from)
        flight.from->setInFlight(false);
    if (flight.to)
        flight.to->setInFlight(false);
}

void CHeroineController::onProgress()
{
    // Moves the running flights to the front, so that the finished ones form one range to land and
    // erase. Their order may change.
    const auto firstLanded =
        std::partition(m_flights.begin(), m_flights.end(), [](const auto &f) { return f->progress->isRunning(); });
    const bool anyLanded = firstLanded != m_flights.end();
    for (auto it = firstLanded; it != m_flights.end(); ++it) {
        land(**it);
        // This runs inside the spring's own signal: it is deleted once that has returned.
        SpringAnimation *spring = (*it)->progress.release();
        spring->disconnect(this);
        spring->deleteLater();
    }
    m_flights.erase(firstLanded, m_flights.end());
    if (m_flights.empty()) {
        delete m_overlay;
        // Announced once, when the last flight is down, and only after the list and the overlay
        // have been cleared.
        if (anyLanded)
            emit landed();
    } else if (m_overlay) {
        m_overlay->update();
    }
}

void CHeroineController::landAll()
{
    const bool any = !m_flights.empty();
    for (auto &f : m_flights)
        land(*f);
    // Destroys the springs at once, unlike onProgress, so this must not be reached from inside a
    // spring's own signal while its flight is still listed.
    m_flights.clear();
    delete m_overlay;
    if (any)
        emit landed();
}

} // namespace tovrik_ui

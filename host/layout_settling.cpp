#include "host/layout_settling.h"

#include <QCoreApplication>
#include <QEvent>

namespace host {

namespace {

// Counts the layout requests delivered while it is installed.
class LayoutRequestCounter final : public QObject {
public:
    int count = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::LayoutRequest)
            ++count;
        return false;
    }
};

// Rounds of requests a tree may still ask for; a tree that asks for more never settles.
constexpr int kMaxRounds = 8;

} // namespace

void settlePendingLayouts()
{
    LayoutRequestCounter counter;
    QCoreApplication::instance()->installEventFilter(&counter);
    for (int round = 0; round < kMaxRounds; ++round) {
        const int before = counter.count;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        if (counter.count == before)
            break;
    }
    QCoreApplication::instance()->removeEventFilter(&counter);
}

} // namespace host

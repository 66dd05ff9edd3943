#include "host/layout_settling.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QWidget>

namespace {

// A widget whose wished size can change, as a text or a mode does.
class Hinted : public QWidget {
public:
    explicit Hinted(int width, QSizePolicy::Policy policy = QSizePolicy::Fixed) : m_hint(width, 10)
    {
        setSizePolicy(policy, QSizePolicy::Fixed);
    }
    void setHint(int width)
    {
        m_hint.setWidth(width);
        updateGeometry();
    }
    QSize sizeHint() const override { return m_hint; }

private:
    QSize m_hint;
};

// Adapts to its width, as the adaptive screens do: once narrower than 500 it widens its partner.
class Adaptive final : public Hinted {
public:
    explicit Adaptive(Hinted *partner) : Hinted(10, QSizePolicy::Expanding), m_partner(partner) {}

protected:
    void resizeEvent(QResizeEvent *) override
    {
        if (width() > 0 && width() < 500)
            m_partner->setHint(200);
    }

private:
    Hinted *m_partner;
};

} // namespace

// A change asks for layout in a later turn; laying out makes a part adapt, which asks for a second
// round. Both rounds run before the next frame.
TEST(LayoutSettling, TheTreeIsLaidOutAsItStandsBeforeTheNextFrame)
{
    QWidget window;
    auto *row = new QHBoxLayout(&window);
    auto *first = new Hinted(100);
    auto *last = new Hinted(50);
    auto *adaptive = new Adaptive(last);
    row->addWidget(first);
    row->addWidget(adaptive);
    row->addWidget(last);
    window.resize(1000, 100);
    window.show();
    QCoreApplication::processEvents();
    ASSERT_GT(adaptive->width(), 500);

    first->setHint(450);
    EXPECT_EQ(first->width(), 100) << "laid out only in a later turn";

    host::settlePendingLayouts();
    EXPECT_EQ(first->width(), 450);
    EXPECT_EQ(last->width(), 200) << "the second round ran";
    EXPECT_EQ(last->geometry().right(), window.width() - 1 - row->contentsMargins().right());
}

// The example screen of tovrik_ui/README.md ("How a screen is built"), built and tested with the
// screen fixture. The application's own pieces it uses (a text table, a use case and its
// providers) are small stand-ins here.

#include "support/screen/screen_test.h"

#include "foundation/providers/providers.h"
#include "tovrik_ui/animation/c_animation_config.h"
#include "tovrik_ui/components/buttons/c_button.h"
#include "tovrik_ui/components/feedback/c_flash_bar_extension.h"
#include "tovrik_ui/layout/layout_box.h"
#include "tovrik_ui/screen/async_value_view.h"
#include "tovrik_ui/screen/provider_scope.h"
#include "tovrik_ui/screen/run.h"
#include "tovrik_ui/utils/box_painter.h"
#include "tovrik_ui/utils/shown_text.h"
#include "tovrik_ui/utils/tappable_widget.h"
#include "tovrik_ui/utils/text_span_view.h"

#include <QPainter>
#include <QTest>
#include <gtest/gtest.h>

using namespace tovrik_ui;

namespace {

// ---- Stand-ins for what the application has ----

// The text table (the application's Translations) and its helper that makes a UiText of a key.
struct ShelfTexts {
    // Both languages fill these by position, so a new text must be put at the same place in each
    // table. The texts for restocked and pieces carry a %1 that the caller fills with a number.
    QString title, restock, restocked, pieces, restockFailed;
};
// Takes a member pointer or a function of the table. The UiText keeps this reader instead of a
// finished string, so a text already on screen can be read again from another language.
template <typename F>
UiText localised(F read)
{
    return UiText::from<ShelfTexts>(std::move(read));
}
TextTable englishTexts()
{
    // Static, so repeated calls share one table.
    static auto t = std::make_shared<const ShelfTexts>(ShelfTexts{"Pantry shelf", "Restock", "Restocked %1 jars", "%1 pcs", "The shelf could not be restocked"});
    return TextTable::of(t, QStringLiteral("en"));
}
TextTable czechTexts()
{
    static auto t = std::make_shared<const ShelfTexts>(ShelfTexts{"Police ve spíži", "Doplnit", "Doplněno sklenic: %1", "%1 ks", "Polici se nepodařilo doplnit"});
    return TextTable::of(t, QStringLiteral("cs"));
}

// The defaulted comparison lets two loaded lists be compared by value.
struct Jar {
    QString name; // user data: shown as it is
    int count;
    bool operator==(const Jar &) const = default;
};
// The failing side of a restock, carried by shared pointer; the succeeding side is the number of
// jars added.
struct ShelfError {};
using Restock = foundation::TaskEither<std::shared_ptr<const ShelfError>, int>;

// The use case's providers: a call provider that loads the shelf, and the restocking use case.
inline const foundation::FutureProvider<QList<Jar>> shelfJarsProvider("shelfJarsProvider",
    [](foundation::Ref &) { return QtFuture::makeReadyFuture(QList<Jar>{}); });
// The provided value is a function and not a task, so each press asks for a new task. By default
// it succeeds with 0 jars, and the test puts its own results in its place.
inline const foundation::Provider<std::function<Restock()>> restockShelfProvider("restockShelfProvider",
    [](foundation::Ref &) { return std::function<Restock()>([] { return foundation::rightTask<std::shared_ptr<const ShelfError>, int>(0); }); });

// ---- The screen ----

// One jar: a self-painting row (press, ink and its staggered entry need no wrapper).
class JarRow : public TappableWidget {
public:
    // The name goes in as a plain string and the count as a reader of the table, so a language
    // switch changes "2 pcs" but not the name. The count is captured by value, because the jar is
    // only a reference into the caller's list.
    JarRow(const Jar &jar, int index, std::function<void()> onTap)
        : m_name(jar.name), m_count(localised([count = jar.count](const ShelfTexts &t) { return t.pieces.arg(count); }))
    {
        setOnTap(std::move(onTap));
        setPressEffect(true);
        // The delay depends on the row's index, which makes the rows enter one after another.
        setEntry(CEntryType::fadeUp, CAnimationConfig::calculateStaggerDelay(index));
        setFixedHeight(56);
    }

protected:
    QString accessibleText() const override { return textOf(m_name.text()); }
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // Applied before anything is drawn, so that the card, the ink and the texts move together.
        applyMotion(painter);
        const CustomColorScheme &s = scheme();
        BoxPainter::paintBox(painter, rect(), CornerRadii::all(12), s.surfaceCard);
        // Ink comes after the card and before the texts: earlier it would be covered by the card,
        // later it would cover the letters.
        paintInk(painter);
        const QRectF inner = QRectF(rect()).adjusted(16, 0, -16, 0);
        // The name stops 72 before the inner edge to leave room for the count. In a row 420 wide,
        // the inner area runs from 16 to 404 and the name ends at 332.
        m_name.block(texts(), s.textStyles.bold16Primary()).paintLine(painter, inner.adjusted(0, 0, -72, 0));
        m_count.block(texts(), s.textStyles.regular14Tertiary()).paintLine(painter, inner, Qt::AlignRight | Qt::AlignVCenter);
    }

private:
    ShownText m_name, m_count;
};

// The screen: its title, the jars as they load, and the restock button.
class ShelfScreen : public QWidget {
public:
    ShelfScreen()
    {
        // The builder runs with loaded jars, and an empty list gives a column without rows.
        auto *jarList = asyncValueView<QList<Jar>>(shelfJarsProvider, [](const QList<Jar> &jars, ViewRef &) {
            QList<QWidget *> rows;
            for (int i = 0; i < jars.size(); ++i)
                rows << new JarRow(jars[i], i, {});
            return Column(rows).spacing(8).widget();
        });
        auto *restock = new CButton(CButtonType::primary, CButtonSize::large, localised(&ShelfTexts::restock));
        restock->setObjectName(QStringLiteral("restock"));
        restock->setFullWidth(true);
        restock->setOnPressed([this, restock] {
            // Read at the press and not in the constructor, where the screen has no parent yet and
            // so no scope above it to find.
            const auto restockShelf = ProviderScope::of(this).read(restockShelfProvider);
            // The callback handles success alone and gets the number of jars. A failure goes to
            // the failure presenter instead, which is how the error bar in the test comes about.
            run(restock, restockShelf(), [this](const int &jars) {
                CFlashBarExtension::showCSuccessBar(this, localised([jars](const ShelfTexts &t) { return t.restocked.arg(jars); }));
            });
        });
        // The stretch comes last and takes the spare height, which keeps the content at the top.
        Column{TextSpanView::plain(localised(&ShelfTexts::title), [](const CustomColorScheme &s) { return s.textStyles.black24Primary(); }),
               jarList, restock, stretch()}
            .spacing(12)
            .attachTo(this);
    }
};

// ---- Its test ----

class ShelfScreenTest : public testsupport::ScreenTest {
protected:
    // Searched from the host and not from the screen, so a bar is found wherever in the window it
    // is placed.
    QList<CFlashBar *> bars() { return host().findChildren<CFlashBar *>(); }
};

TEST_F(ShelfScreenTest, ShowsTheJarsAndRestocksThem)
{
    // Stays in force until the end of the test and turns whatever failure it gets into the same
    // localised text.
    ScopedFailurePresenter presenter([](const std::exception_ptr &, const QString &) {
        return ShownError{localised(&ShelfTexts::restockFailed), {}};
    });
    // Results in the order of the presses: the first adds 4 jars, the second fails. The list is
    // shared with the override, which removes one per call, so a third press would find it empty.
    auto restocks = std::make_shared<QList<Restock>>(QList<Restock>{
        foundation::rightTask<std::shared_ptr<const ShelfError>, int>(4),
        foundation::leftTask<std::shared_ptr<const ShelfError>, int>(std::make_shared<const ShelfError>())});
    const QList<Jar> jars{Jar{QStringLiteral("Rýže basmati"), 2}, Jar{QStringLiteral("Sůl"), 1}, Jar{QStringLiteral("Mouka hladká"), 3}};
    // Set before the screen is mounted, so that its first build already sees the three jars.
    overrideProviders({shelfJarsProvider.overrideWithValue(foundation::AsyncValue<QList<Jar>>::data(jars)),
                       restockShelfProvider.overrideWithValue([restocks] { return restocks->takeFirst(); })});
    setTexts(englishTexts());
    auto *screen = mount(new ShelfScreen, 420, 400);
    QList<JarRow *> rows;
    // JarRow has no Q_OBJECT macro, so findChildren() can't select it by type. The search takes
    // plain widgets and a dynamic_cast picks out the rows.
    for (QWidget *w : screen->findChildren<QWidget *>()) {
        if (auto *row = dynamic_cast<JarRow *>(w))
            rows.append(row);
    }
    // Asserted because the lines below index the third row.
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[2]->accessibleName(), "Mouka hladká");
    // The picture would otherwise catch rows in the middle of their entry. The row with the
    // highest index is the one checked for rest.
    advance(700); // the rows have entered
    EXPECT_TRUE(rows[2]->motion().isAtRest());
    shoot(QStringLiteral("example_screen"));

    auto *restock = screen->findChild<CButton *>(QStringLiteral("restock"));
    QTest::mouseClick(restock, Qt::LeftButton, {}, QPoint(20, 20));
    advance(300);
    ASSERT_EQ(bars().size(), 1);
    EXPECT_EQ(bars()[0]->contentText(), "Restocked 4 jars");

    // The bar is already open when the language changes, so its text must be read again with the
    // same number, 4, filled in.
    setTexts(czechTexts());
    EXPECT_EQ(bars()[0]->contentText(), "Doplněno sklenic: 4");
    EXPECT_EQ(restock->labelText(), "Doplnit");
    shoot(QStringLiteral("example_screen_restocked_czech"));

    // Lets the success bar leave first, so the next one isn't mixed up with it.
    advance(3300); // the bar has gone
    QTest::mouseClick(restock, Qt::LeftButton, {}, QPoint(20, 20));
    advance(300);
    ASSERT_FALSE(bars().isEmpty());
    // The last bar is the newest, so this holds even if an earlier one were still among the host's
    // children.
    EXPECT_EQ(bars().last()->contentText(), "Polici se nepodařilo doplnit");
    EXPECT_EQ(bars().last()->config().type, CFlashBarType::error);
}

} // namespace

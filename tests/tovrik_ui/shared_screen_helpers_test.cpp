/*
 * Mounts the kit's screen-level helpers in a real widget tree and checks what they show after
 * providers, futures or clicks change. A test typically mounts a widget, changes state through
 * `container()` or completes a promise, and lets `settle()` or `advance()` run the queued work
 * before it reads the content. Failures travel as exception pointers to the presenter a test
 * installs for its own scope, whose title then appears in a flash bar or a failure view.
 * `shelfLoad` is shared state: it must hold a started promise before anything reads
 * `shelfProvider`.
 */
#include "support/screen/screen_test.h"

#include "foundation/providers/providers.h"
#include "tovrik_ui/components/buttons/c_button.h"
#include "tovrik_ui/components/buttons/c_text_button.h"
#include "tovrik_ui/components/core/c_selectable_surface.h"
#include "tovrik_ui/components/dialogs/c_dialog.h"
#include "tovrik_ui/components/dialogs/c_dialog_button.h"
#include "tovrik_ui/components/dialogs/choose_dialog.h"
#include "tovrik_ui/components/dialogs/confirm_dialog.h"
#include "tovrik_ui/components/feedback/c_flash_bar.h"
#include "tovrik_ui/components/feedback/progress_spinner.h"
#include "tovrik_ui/components/inputs/c_label.h"
#include "tovrik_ui/screen/async_value_view.h"
#include "tovrik_ui/screen/consumer_view.h"
#include "tovrik_ui/screen/form_rows.h"
#include "tovrik_ui/screen/provider_scope.h"
#include "tovrik_ui/screen/run.h"
#include "tovrik_ui/utils/text_span_view.h"
#include "foundation/futures.h"

#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace tovrik_ui;
using foundation::Either;
using foundation::Ref;

namespace {
inline const foundation::StateProvider<int> countProvider("countProvider", [](Ref &) { return 1; });
inline const foundation::StateProvider<QString> nameProvider("nameProvider", [](Ref &) { return QStringLiteral("Drill"); });
inline const foundation::Provider<QString> registerNameProvider("registerNameProvider", [](Ref &) { return QStringLiteral("Home"); });

// The future the next loading of `shelfProvider` answers.
std::shared_ptr<QPromise<QStringList>> shelfLoad;
// The pointer is read when the provider loads, not when it is defined. Putting a new promise in
// `shelfLoad` and then invalidating gives a second loading its own future; a null pointer would be
// dereferenced here.
inline const foundation::FutureProvider<QStringList> shelfProvider("shelfProvider", [](Ref &) { return shelfLoad->future(); });

TextSpanView *textView(const QString &text)
{
    // The style is a function of the scheme, so a build that makes this view need not read
    // `ref.scheme()` itself and is not tied to scheme changes by it.
    return TextSpanView::plain(text, [](const CustomColorScheme &s) { return s.textStyles.regular14Primary(); });
}

// A failure of the tests' own error family, and the presenter an application would install.
struct StockError {
    // Technical text that `presentStockErrors` never reads, so it can hold wording that must not
    // reach the screen.
    QString details;
};
using StockErrorPtr = std::shared_ptr<const StockError>;
// Its members serve as keys: `&Words::notSaved` names a text without fixing its language.
struct Words {
    QString notSaved;
};
TextTable czech()
{
    // Static, so that the table is made on the first call and later calls share it.
    static auto table = std::make_shared<const Words>(Words{"Zásobu se nepodařilo uložit"});
    return TextTable::of(table, QStringLiteral("cs"));
}
ShownError presentStockErrors(const std::exception_ptr &failure, const QString &)
{
    // An exception pointer does not tell its type, so it is thrown again and sorted by the
    // handlers. The first handler matches the exact pointer type: a `StockError` thrown by value,
    // or a pointer to a non-const one, would fall through to the general title.
    try {
        std::rethrow_exception(failure);
    } catch (const StockErrorPtr &) {
        return {UiText::from<Words>(&Words::notSaved), {}};
    } catch (...) {
    }
    // Every other exception ends here with a fixed title, and its own message is dropped.
    return {QStringLiteral("Unexpected failure"), {}};
}

class ScreenPiecesTest : public testsupport::ScreenTest {
protected:
    // Searches the tree on each call, so a list taken earlier does not show bars added later.
    QList<CFlashBar *> bars() { return host().findChildren<CFlashBar *>(); }
};

TEST_F(ScreenPiecesTest, AConsumerViewBuildsOnlyItselfAgainAndLetsGoOfItsProvidersWhenDestroyed)
{
    int outerBuilds = 0, innerBuilds = 0;
    // Each outer build makes a new inner view and overwrites this pointer, so it stands for the
    // inner view of the latest outer build.
    ConsumerView *inner = nullptr;
    auto *outer = new ConsumerView([&](ViewRef &ref) {
        ++outerBuilds;
        auto *box = new QWidget;
        auto *column = new QVBoxLayout(box);
        column->addWidget(textView(ref.watch(nameProvider)));
        inner = new ConsumerView([&](ViewRef &ref) {
            ++innerBuilds;
            return textView(QString::number(ref.watch(countProvider)));
        });
        column->addWidget(inner);
        return box;
    });
    mount(outer);
    ASSERT_EQ(outerBuilds, 1);
    ASSERT_EQ(innerBuilds, 1);

    container().notifier(countProvider).setState(2);
    container().notifier(countProvider).setState(3); // two changes in one pass: one build
    settle();
    // The inner view watches the count through its own `ref`, which hides the outer one of the
    // same name. Were the outer `ref` used there, this change would build both.
    EXPECT_EQ(outerBuilds, 1);
    EXPECT_EQ(innerBuilds, 2);
    EXPECT_EQ(static_cast<TextSpanView *>(inner->content())->plainText(), "3");

    container().notifier(nameProvider).setState(QStringLiteral("Saw"));
    settle();
    EXPECT_EQ(outerBuilds, 2);
    // Two text views lie below the content. `findChild` prefers the most direct one, which is the
    // name's; the count's sits a level deeper, inside the inner view.
    EXPECT_EQ(static_cast<TextSpanView *>(outer->content()->findChild<TextSpanView *>())->plainText(), "Saw");

    delete outer;
    settle();
    // Nothing watches either provider once both views are gone, so the container must have dropped
    // them.
    EXPECT_FALSE(container().exists(countProvider));
    EXPECT_FALSE(container().exists(nameProvider));
}

// A build that reads the scheme (to hand its colours on as values) builds again when the tree
// shows another scheme, and only then: not for the same scheme set again, nor for new texts.
TEST_F(ScreenPiecesTest, AViewThatReadsTheSchemeBuildsAgainForAnotherScheme)
{
    // Gets one entry per build: its length counts the builds and its values tell which scheme each
    // of them saw.
    QList<QRgb> built;
    auto *view = mount(new ConsumerView([&](ViewRef &ref) {
        built.append(ref.scheme().accent.rgba());
        return textView(QString::number(ref.watch(countProvider)));
    }));
    host().theme().setScheme(lightColorScheme());
    setTexts(czech());
    EXPECT_EQ(built, QList<QRgb>{0xFF7C7FF2});
    host().theme().setScheme(darkColorScheme());
    settle();
    EXPECT_EQ(built, (QList<QRgb>{0xFF7C7FF2, 0xFF5155D1}));
    // A build for another reason keeps watching the scheme.
    container().notifier(countProvider).setState(2);
    settle();
    host().theme().setScheme(lightColorScheme());
    settle();
    // The dark accent stands twice because the count change built again under the dark scheme; the
    // last entry is the return to the light one.
    EXPECT_EQ(built, (QList<QRgb>{0xFF7C7FF2, 0xFF5155D1, 0xFF5155D1, 0xFF7C7FF2}));
    delete view;
    host().theme().setScheme(darkColorScheme());
    settle();
    // The dark scheme set after the deletion must not reach the builder, or there would be a fifth
    // entry.
    EXPECT_EQ(built.size(), 4);

    // A theme replaced by another (as the root view's moves up to its window) is followed too.
    auto *box = mount(new QWidget);
    // The host is dark by now, so the box gets a light theme of its own. The first entry below
    // shows that the view follows the nearest theme and not the host's.
    AppTheme::install(box, lightColorScheme());
    built.clear();
    auto *column = new QVBoxLayout(box);
    column->addWidget(new ConsumerView([&](ViewRef &ref) {
        built.append(ref.scheme().accent.rgba());
        return textView(QStringLiteral("shown"));
    }));
    settle();
    AppTheme::install(box, darkColorScheme());
    settle();
    EXPECT_EQ(built, (QList<QRgb>{0xFF7C7FF2, 0xFF5155D1}));
}

TEST_F(ScreenPiecesTest, ABindingFollowsItsHostsScopeFromTheFirstShowUntilTheHostGoes)
{
    // Holds plain counts and, for the parity listener, 100 plus the parity, so the two listeners
    // can be told apart.
    QList<int> seen;
    int builds = 0;
    auto *host = new QWidget;
    ConsumerView::bind(host, [&](ViewRef &ref) {
        ++builds;
        // Read, not watched: a watch here would run the whole callback again on each change and
        // register the listeners anew.
        seen.append(ref.read(countProvider));
        ref.listen(countProvider.select([](const int &n) { return n % 2; }), [&](const int &parity) { seen.append(100 + parity); });
        ref.listen(countProvider, [&](const int &n) { seen.append(n); });
    });
    EXPECT_EQ(builds, 0) << "nothing runs before the host is shown in a scope";
    mount(host);
    EXPECT_EQ(builds, 1);
    container().notifier(countProvider).setState(2);
    container().notifier(countProvider).setState(4); // the same parity: the selection stays quiet
    settle();
    // The 1 is the first read. Going to 2 turns the parity from 1 to 0, which gives 100, and then
    // the plain listener adds 2. Going to 4 leaves the parity at 0 and adds just 4. Both changes
    // are reported although nothing settled between them, whereas builds are gathered into one.
    EXPECT_EQ(seen, (QList<int>{1, 100, 2, 4}));
    EXPECT_EQ(builds, 1) << "listening never builds again";

    delete host;
    settle();
    EXPECT_FALSE(container().exists(countProvider));
}

TEST_F(ScreenPiecesTest, AFailureShownOutsideRunGoesThroughTheSamePresenter)
{
    // Adds a description to the usual title, so the bar shows whether the failure really passed
    // through this presenter.
    ScopedFailurePresenter presenter([](const std::exception_ptr &failure, const QString &stackTrace) {
        ShownError shown = presentStockErrors(failure, stackTrace);
        shown.description = QStringLiteral("Try again");
        return shown;
    });
    setTexts(czech());
    auto *view = mount(new QWidget);
    showFailure(view, FailurePresenter::wrap(std::make_shared<const StockError>(StockError{"disk full"})));
    settle();
    ASSERT_EQ(bars().size(), 1);
    EXPECT_EQ(bars()[0]->config().type, CFlashBarType::error);
    // With a description present the presenter's title is the bar's title and the description its
    // content. Without one, as in the test of `run`, the title appears as the content.
    EXPECT_EQ(bars()[0]->titleText(), "Zásobu se nepodařilo uložit");
    EXPECT_EQ(bars()[0]->contentText(), "Try again");
    showFailure(nullptr, FailurePresenter::wrap(std::make_shared<const StockError>(StockError{"gone"})));
    settle();
    EXPECT_EQ(bars().size(), 1) << "no view, no bar";
}

TEST_F(ScreenPiecesTest, NestedScopesOverrideForTheirSubtreeOnly)
{
    // Each call makes a separate view of the same provider, so where it sits in the tree is all
    // that can make the answers differ.
    auto nameView = [] { return new ConsumerView([](ViewRef &ref) { return textView(ref.watch(registerNameProvider)); }); };
    auto *page = new QWidget;
    auto *column = new QVBoxLayout(page);
    auto *outside = nameView();
    column->addWidget(outside);
    // Scopes are placed on subtrees that are not in the window yet, as screens build them.
    auto *demo = new QWidget;
    ProviderScope::installNested(demo, {registerNameProvider.overrideWithValue(QStringLiteral("Demo"))});
    auto *demoColumn = new QVBoxLayout(demo);
    auto *inDemo = nameView();
    demoColumn->addWidget(inDemo);
    auto *deeper = new QWidget;
    ProviderScope::installNested(deeper, {registerNameProvider.overrideWithValue(QStringLiteral("Tour"))});
    auto *inDeeper = nameView();
    (new QVBoxLayout(deeper))->addWidget(inDeeper);
    demoColumn->addWidget(deeper);
    column->addWidget(demo);
    mount(page);
    // The cast holds because the builder in `nameView` returns what `textView` made.
    auto shown = [](ConsumerView *view) { return static_cast<TextSpanView *>(view->content())->plainText(); };
    EXPECT_EQ(shown(outside), "Home");
    EXPECT_EQ(shown(inDemo), "Demo");
    EXPECT_EQ(shown(inDeeper), "Tour");
    // `deeper` had no parent widget when its scope was installed, so this link can only have been
    // found after it was placed below `demo`.
    EXPECT_EQ(ProviderScope::containerOf(deeper)->parent(), ProviderScope::containerOf(demo));
    EXPECT_EQ(ProviderScope::containerOf(demo)->parent(), &container());
    delete demo; // the inner scope's container goes before the one it was made over
    settle();
    EXPECT_EQ(shown(outside), "Home");
}

TEST_F(ScreenPiecesTest, AnAsyncValueShowsLoadingThenDataOrItsFailuresTitleNeverItsText)
{
    ScopedFailurePresenter presenter(presentStockErrors);
    // The promise has to exist and be started before the view is mounted, since building the view
    // loads the provider and takes its future.
    shelfLoad = std::make_shared<QPromise<QStringList>>();
    shelfLoad->start();
    auto *view = mount(asyncValueView<QStringList>(shelfProvider, [](const QStringList &items, ViewRef &) {
        return textView(items.join(QStringLiteral(", ")));
    }));
    EXPECT_EQ(view->content()->objectName(), "loading");
    EXPECT_NE(view->content()->findChild<ProgressSpinner *>(), nullptr);
    shelfLoad->addResult(QStringList{QStringLiteral("Rice"), QStringLiteral("Salt")});
    shelfLoad->finish();
    settle();
    EXPECT_EQ(static_cast<TextSpanView *>(view->content())->plainText(), "Rice, Salt");

    // A finished promise cannot be used again. The new one must be in place before the
    // invalidation, because the provider asks `shelfLoad` for a future as it reloads.
    shelfLoad = std::make_shared<QPromise<QStringList>>();
    shelfLoad->start();
    container().invalidate(shelfProvider);
    settle();
    EXPECT_EQ(static_cast<TextSpanView *>(view->content())->plainText(), "Rice, Salt"); // reloading keeps its data
    // The message carries a marker that the loop below looks for in every text of the failure
    // view, not just in its title.
    shelfLoad->setException(std::make_exception_ptr(std::runtime_error("SQLITE_BUSY: database is locked")));
    shelfLoad->finish();
    settle();
    ASSERT_NE(qobject_cast<FailureView *>(view->content()), nullptr);
    const auto *title = view->content()->findChild<TextSpanView *>(QStringLiteral("failureTitle"));
    EXPECT_EQ(title->plainText(), "Unexpected failure");
    for (const TextSpanView *text : view->content()->findChildren<TextSpanView *>())
        EXPECT_FALSE(text->plainText().contains(QStringLiteral("SQLITE")));
}

TEST_F(ScreenPiecesTest, RunWorksOnceAtATimeShowsAFailuresLocalisedTitleAndBringsTheButtonBack)
{
    ScopedFailurePresenter presenter(presentStockErrors);
    setTexts(czech());
    using Result = Either<StockErrorPtr, int>;
    // The task captures this variable by reference and reads it when it runs, so a new promise put
    // here before the next tap serves the next run.
    auto pending = std::make_shared<QPromise<Result>>();
    int runs = 0;
    QList<int> saved;
    const foundation::Task<Result> save([&] {
        ++runs;
        // The task starts the promise itself, so results are added only after a tap has set it
        // running.
        pending->start();
        return pending->future();
    });
    auto *button = mount(new CButton(CButtonType::primary, CButtonSize::medium, QStringLiteral("Uložit")));
    button->setOnPressed([&] { run(button, save, [&](const int &stock) { saved.append(stock); }); });

    // A double click and a further click are several taps while the first run is still pending.
    // The button is disabled from the first one on, so a single run is counted.
    QTest::mouseDClick(button, Qt::LeftButton, {}, QPoint(10, 10));
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(button->style().disabled);
    EXPECT_NE(button->findChild<ProgressSpinner *>(QStringLiteral("taskSpinner")), nullptr);
    shoot(QStringLiteral("run_working_button"));

    // A left value is a failure that arrives as an ordinary result, not as an exception. Its
    // details look like a database message, and the bar must show the presenter's title instead.
    pending->addResult(Result::left(std::make_shared<const StockError>(StockError{"constraint failed: items.code"})));
    pending->finish();
    advance(300);
    EXPECT_FALSE(button->style().disabled);
    EXPECT_TRUE(button->hasTap());
    // Searched without a name, so no spinner of whatever name may be left.
    EXPECT_EQ(button->findChild<ProgressSpinner *>(), nullptr);
    ASSERT_EQ(bars().size(), 1);
    EXPECT_EQ(bars()[0]->config().type, CFlashBarType::error);
    EXPECT_EQ(bars()[0]->contentText(), "Zásobu se nepodařilo uložit");
    EXPECT_TRUE(saved.isEmpty());

    pending = std::make_shared<QPromise<Result>>();
    button->tap();
    pending->addResult(Result::right(12));
    pending->finish();
    settle();
    EXPECT_EQ(runs, 2);
    // The success callback got the right value of the second run and nothing from the failed first
    // one.
    EXPECT_EQ(saved, QList<int>{12});
    EXPECT_FALSE(button->style().disabled);

    // A task that throws reports through the presenter as well.
    const foundation::Task<int> failing([] { return foundation::failedFuture<int>(std::runtime_error("boom")); });
    // Called directly and without a success callback. The future fails with a
    // `std::runtime_error`, which is no `StockErrorPtr` and therefore gets the general title.
    run(button, failing);
    settle();
    EXPECT_EQ(bars().last()->contentText(), "Unexpected failure");
    EXPECT_TRUE(button->hasTap());
}

TEST_F(ScreenPiecesTest, ATaskThatEndsWhileItsButtonIsDestroyedLeavesTheButtonAlone)
{
    // As a delete confirmation's task: it ends when its button goes, inside the button's
    // destructors, where the button is no longer a button.
    auto *button = mount(new CButton(CButtonType::dangerous, CButtonSize::medium, QStringLiteral("Smazat")));
    int succeeded = 0;
    const foundation::Task<int> removal([button] {
        // Shared between the task and the connection, so the promise outlives the call that
        // returns its future.
        auto gone = std::make_shared<QPromise<int>>();
        gone->start();
        QObject::connect(button, &QObject::destroyed, [gone] {
            gone->addResult(1);
            gone->finish();
        });
        return gone->future();
    });
    run(button, removal, [&](const int &) { ++succeeded; });
    delete button;
    settle();
    // The task did end with a value, but its view was gone by then, so neither the callback nor a
    // bar may follow.
    EXPECT_EQ(succeeded, 0);
    EXPECT_TRUE(bars().isEmpty());
}

TEST_F(ScreenPiecesTest, ConfirmAndChooseDialogsAnswerWhatClosedThem)
{
    mount(new QWidget, 420, 600);
    // Looked up anew on each call, since every dialog brings its own presentation; null when none
    // is open.
    auto presentation = [&] { return host().findChild<CDialogPresentation *>(); };
    // Needs an open dialog, because the target is searched inside its presentation. Settling
    // afterwards lets the dialog close and its future finish.
    auto press = [&](const char *name) {
        QWidget *target = presentation()->findChild<QWidget *>(QString::fromLatin1(name));
        QTest::mouseClick(target, Qt::LeftButton, {}, target->rect().center());
        settle();
    };
    const ConfirmDialog question{QStringLiteral("Smazat položku"), QStringLiteral("Opravdu smazat vrtačku?"), {}, nullptr,
                                 QStringLiteral("Smazat"), CButtonType::dangerous, QStringLiteral("Zrušit")};
    QFuture<bool> confirmed = showConfirmDialog(&host(), question);
    settle();
    shoot(QStringLiteral("confirm_dialog"));
    press("confirm");
    // Checked before the result is read: `result()` on an unfinished future waits, and the test
    // would hang instead of failing.
    ASSERT_TRUE(confirmed.isFinished());
    EXPECT_TRUE(confirmed.result());
    EXPECT_EQ(presentation(), nullptr);

    QFuture<bool> cancelled = showConfirmDialog(&host(), question);
    settle();
    press("cancel");
    EXPECT_FALSE(cancelled.result());

    QFuture<bool> dismissed = showConfirmDialog(&host(), question);
    settle();
    QTest::mouseClick(presentation(), Qt::LeftButton, {}, QPoint(5, 5)); // the barrier
    settle();
    ASSERT_TRUE(dismissed.isFinished());
    // A tap outside counts as a refusal, with the same answer as the cancel button.
    EXPECT_FALSE(dismissed.result());

    const ChooseDialog choice{QStringLiteral("Řadit podle"), std::nullopt,
                              {QStringLiteral("Názvu"), QStringLiteral("Data vytvoření"), QStringLiteral("Počtu")}, 0,
                              QStringLiteral("Zrušit")};
    QFuture<std::optional<int>> chosen = showChooseDialog(&host(), choice);
    settle();
    shoot(QStringLiteral("choose_dialog"));
    // The 0 given with the options is the index of the one selected at the start.
    EXPECT_TRUE(presentation()->findChild<CSelectableSurface *>(QStringLiteral("option_0"))->isSelected());
    press("option_2");
    EXPECT_EQ(chosen.result(), std::optional<int>(2));
    QFuture<std::optional<int>> none = showChooseDialog(&host(), choice);
    settle();
    press("cancel");
    // Cancelling answers no index at all, not the preselected 0, so a caller can tell it from
    // choosing the first option.
    EXPECT_EQ(none.result(), std::nullopt);
}

TEST_F(ScreenPiecesTest, FormRowsPutEachLabelAboveItsFieldAndTheRowsApart)
{
    auto *name = new QWidget;
    // A fixed height keeps the layout from stretching the field, so the distances below measure
    // the form's own gaps.
    name->setFixedHeight(40);
    auto *count = new QWidget;
    count->setFixedHeight(40);
    auto *save = new CButton(CButtonType::primary, CButtonSize::large, QStringLiteral("Uložit"), [] {});
    bool cleared = false;
    QWidget *form = mount(formRows({{QStringLiteral("Název"), {}, name, QStringLiteral("Vymazat"), [&] { cleared = true; }},
                                    {QStringLiteral("Počet"), QStringLiteral("nepovinné"), count},
                                    {{}, {}, save}}));
    const QList<CLabel *> labels = form->findChildren<CLabel *>(QStringLiteral("label"));
    // Three rows but two labels: the button's row has no label text and gets no label.
    ASSERT_EQ(labels.size(), 2);
    EXPECT_EQ(labels[0]->text(), "Název");
    EXPECT_EQ(labels[1]->text(), "Počet");
    // The hint is added in brackets to the drawn text, while `text()` keeps the bare label.
    EXPECT_EQ(labels[1]->labelBlock().plainText(), "Počet (nepovinné)");
    // Measured in the form's coordinates, because a label and its field need not share a parent.
    auto top = [&](QWidget *w) { return w->mapTo(form, QPoint()).y(); };
    // 12 pixels lie between a label and its field, and 32 between the end of one row and the start
    // of the next, with or without a label there.
    EXPECT_EQ(top(name) - (top(labels[0]) + labels[0]->height()), 12);
    EXPECT_EQ(top(labels[1]) - (top(name) + name->height()), 32);
    EXPECT_EQ(top(save) - (top(count) + count->height()), 32);
    EXPECT_EQ(save->width(), form->width());
    ASSERT_NE(labels[0]->textAction(), nullptr);
    EXPECT_EQ(labels[1]->textAction(), nullptr);
    QTest::mouseClick(labels[0]->textAction(), Qt::LeftButton);
    EXPECT_TRUE(cleared);
}

} // namespace

/*
 * Opens a sheet over the running application and closes it again. LineSheetAction is a small
 * SheetAction: it supplies the lines to log and the first page, and while building that page it
 * hands the sheet's close function out to the test. The test calls that function and waits for the
 * future from show() to finish.
 */
#include "startup_harness.h"

#include "tovrik/presentation/dialogs/sheets/actions/sheet_action.h"
#include "tovrik/presentation/utils/disable_focus_page_wrapper.h"
#include "tovrik_ui/modal_sheet/sheet_page_view.h"

#include <QLabel>

#include <gtest/gtest.h>

using namespace shelltest;
using namespace tovrik;

namespace {

// Opens a sheet of one line of text; `close` receives the sheet's own close.
class LineSheetAction : public SheetAction {
public:
    LineSheetAction(QWidget *context, std::function<void()> *close) : SheetAction(context), m_close(close) {}

protected:
    std::optional<QString> openingLine() const override { return QStringLiteral("Opening line sheet"); }
    std::optional<QString> closingLine() const override { return QStringLiteral("Closed line sheet"); }
    tovrik_ui::PagedSheetPage firstPage(const SheetOpening &opening) const override
    {
        *m_close = opening.close;
        tovrik_ui::PagedSheetPage page;
        page.id = QStringLiteral("line");
        page.mainContent = [] { return QList<QWidget *>{new QLabel(QStringLiteral("A line"))}; };
        return page;
    }

private:
    std::function<void()> *m_close;
};

// The shell gives sheets its width rule and its focus wrapper: an action's sheet opens over the
// items screen as a side sheet and closes again.
TEST(ShellSheetsTest, ASheetActionOpensAndClosesInTheRunningShell)
{
    StartupHarness harness;
    harness.storeSettings([](LocalSettings &s) { s.hasSeenOnboarding = true; });
    harness.start();
    harness.show();
    ASSERT_EQ(harness.router()->stackNames(), QStringList{"ItemsRoute"});

    std::function<void()> close;
    // The action is a temporary that is gone after this statement while the sheet stays open. What
    // the test needs later is therefore held in `close` and in the future.
    const QFuture<void> closed = LineSheetAction(harness.router()->currentPage(), &close).show();
    auto *sheet = harness.router()->currentPage()->window()->findChild<tovrik_ui::PagedModalSheet *>();
    ASSERT_NE(sheet, nullptr);
    // The window has the harness's default width of 1280, for which the width rule picks the side
    // sheet.
    EXPECT_EQ(sheet->type(), tovrik_ui::ModalSheetType::sideSheet);
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return sheet->currentPageView() != nullptr; }));
    EXPECT_NE(qobject_cast<DisableFocusPageWrapper *>(sheet->currentPageView()->parentWidget()), nullptr);
    EXPECT_TRUE(harness.messages().contains("Opening line sheet"));

    // Filled by firstPage(); calling it before the page was built would throw
    // std::bad_function_call.
    close();
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return closed.isFinished(); }));
    EXPECT_TRUE(harness.messages().contains("Closed line sheet"));
    EXPECT_EQ(harness.router()->stackNames(), QStringList{"ItemsRoute"});
}

} // namespace

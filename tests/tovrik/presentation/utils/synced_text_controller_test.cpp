#include "tovrik/presentation/utils/synced_text_controller.h"

#include "support/screen/screen_test.h"
#include "tovrik_ui/components/inputs/c_text_controller.h"
#include "tovrik_ui/components/inputs/c_text_input.h"

#include <QLineEdit>
#include <QTest>

using namespace tovrik;

namespace {

// A field whose text is kept in `stored` (as a provider's state would be): every reported text is
// stored back, and the view passes the stored value on after each change, as a rebuild does.
class SyncedTextControllerTest : public testsupport::ScreenTest {
protected:
    void SetUp() override
    {
        owner = new QWidget;
        synced = useSyncedTextController(owner, stored, [this](const QString &text) {
            reported.append(text);
            store(text);
        });
        input = mount(new tovrik_ui::CTextInput({.controller = synced->controller()}));
        owner->setParent(input);
        input->lineEdit()->setFocus();
    }

    void store(const QString &value)
    {
        stored = value;
        synced->setValue(stored);
    }

    QString stored = QStringLiteral("start");
    QStringList reported;
    QWidget *owner = nullptr;
    SyncedTextController *synced = nullptr;
    tovrik_ui::CTextInput *input = nullptr;
};

TEST_F(SyncedTextControllerTest, AnOutsideValueWaitsForTypingToPause)
{
    EXPECT_EQ(input->text(), "start");
    EXPECT_TRUE(reported.isEmpty()) << "the first value is shown, not reported";

    QTest::keyClicks(input->lineEdit(), "ed");
    EXPECT_EQ(reported, (QStringList{"starte", "started"}));
    EXPECT_EQ(stored, "started");

    // The form is cleared elsewhere 200 ms after the last keystroke: the field keeps the typing,
    // and the skipped value is not applied later either.
    advance(200);
    store(QString());
    EXPECT_EQ(input->text(), "started");
    advance(500);
    EXPECT_EQ(input->text(), "started");

    // The next change, after 350 ms without typing, replaces the text, moves the cursor to its
    // end and is reported back once (storing it again changes nothing).
    reported.clear();
    input->lineEdit()->setCursorPosition(0);
    store(QStringLiteral("XAB99"));
    EXPECT_EQ(input->text(), "XAB99");
    EXPECT_EQ(input->lineEdit()->cursorPosition(), 5);
    EXPECT_EQ(reported, QStringList{"XAB99"});
    EXPECT_TRUE(synced->isTyping()) << "an applied value counts as typed for 350 ms";
    advance(350);
    EXPECT_FALSE(synced->isTyping());

    // A value equal to the field's text changes nothing and reports nothing.
    reported.clear();
    store(QStringLiteral("XAB99"));
    EXPECT_TRUE(reported.isEmpty());
}

TEST_F(SyncedTextControllerTest, GoesWithItsViewAndItsTimer)
{
    QTest::keyClicks(input->lineEdit(), "x");
    QPointer<SyncedTextController> gone = synced;
    delete owner;
    EXPECT_TRUE(gone.isNull());
    advance(400); // the pending typing timer must not fire into a deleted controller
    EXPECT_EQ(animationClock.pendingTimers(), 0);
}

} // namespace

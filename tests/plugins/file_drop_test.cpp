/*
 * Sends hand-made Qt drag and drop events to the fixture's view and checks what reaches the
 * application through the messenger as FileDropEvent values. One listener collects the events for
 * the whole test, so the refused drag at the end is proved by the count staying at two.
 */
#include "plugin_fixture.h"

#include "tovrik/infrastructure/platform/channel_file_drops.h"

#include <QDropEvent>
#include <QMimeData>
#include <QUrl>

using tovrik::FileDropEvent;

TEST_F(PluginTest, FilesDroppedOnTheViewReachTheApplication)
{
    tovrik::ChannelFileDrops drops(messenger());
    QList<FileDropEvent> events;
    QObject context;
    foundation::Subscription subscription = drops.events().listen(&context, [&](const FileDropEvent &e) { events.append(e); });

    QMimeData files;
    files.setUrls({QUrl::fromLocalFile(QStringLiteral("/tmp/položky.csv")), QUrl::fromLocalFile(QStringLiteral("/tmp/b.csv"))});
    // Qt's drag events hold a pointer to the mime data, not a copy, so files has to outlive both
    // events.
    QDragEnterEvent enter(QPoint(40, 30), Qt::CopyAction, &files, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&view(), &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(42, 31), Qt::CopyAction, &files, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&view(), &drop);
    EXPECT_TRUE(drop.isAccepted());

    ASSERT_TRUE(testsupport::processEventsUntil([&] { return events.size() == 2; }));
    EXPECT_EQ(events[0], (FileDropEvent{FileDropEvent::Kind::entered, QPointF(40, 30), {}}));
    EXPECT_EQ(events[1], (FileDropEvent{FileDropEvent::Kind::dropped, QPointF(42, 31),
                                        {QStringLiteral("/tmp/položky.csv"), QStringLiteral("/tmp/b.csv")}}));

    // A drag of anything but local files is not taken.
    QMimeData text;
    text.setText(QStringLiteral("not a file"));
    QDragEnterEvent textEnter(QPoint(5, 5), Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
    // Starts the event as refused, so an accepted result could come only from its handling by the
    // view.
    textEnter.ignore();
    QCoreApplication::sendEvent(&view(), &textEnter);
    EXPECT_FALSE(textEnter.isAccepted());
    // Gives a wrongly sent event the chance to arrive before the count is read.
    testsupport::drainEvents();
    EXPECT_EQ(events.size(), 2);
}

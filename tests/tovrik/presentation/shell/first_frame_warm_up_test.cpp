#include "tovrik/presentation/startup/first_frame_warm_up.h"
#include "tovrik_ui/utils/icon_painter.h"

#include <gtest/gtest.h>

#include <QFontDatabase>

using namespace tovrik;

// The bundled faces and the first icon families are registered on a worker; finishing on this
// thread leaves them usable here, also for a warm-up that finishes without its worker having
// started, and a warm-up dropped before it finishes waits for its worker.
TEST(FirstFrameWarmUp, LeavesTheBundledFontsRegisteredWhicheverThreadDidIt)
{
    {
        FirstFrameWarmUp dropped;
        dropped.start();
    }
    FirstFrameWarmUp unstarted;
    unstarted.finish();
    FirstFrameWarmUp warmUp;
    warmUp.start();
    warmUp.start();
    warmUp.finish();

    const QStringList families = QFontDatabase::families();
    for (const QString &family : {QStringLiteral("Nunito"), QStringLiteral("Roboto Mono"),
                                  tovrik_ui::IconPainter::family(tovrik_ui::CIconStyle::regular),
                                  tovrik_ui::IconPainter::family(tovrik_ui::CIconStyle::bold)})
        EXPECT_TRUE(families.contains(family)) << family.toStdString();
}

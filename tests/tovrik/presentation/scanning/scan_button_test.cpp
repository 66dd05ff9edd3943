/*
 * Runs one test twice, with and without a camera, by overriding the camera access provider before
 * the code field is mounted. The field must show its suffix button exactly when a camera exists,
 * and one click must call onScan once.
 */
#include "scanner/fake_frame_source.h"
#include "support/screen/screen_test.h"
#include "tovrik/presentation/components/create_items/text_input_with_scanning_button.h"
#include "tovrik/presentation/components/scanner/camera_access_provider.h"
#include "tovrik_ui/components/buttons/c_icon_button.h"

#include <QTest>

using namespace tovrik;

class ScanButtonTest : public testsupport::ScreenTest, public ::testing::WithParamInterface<bool> {};

// The code field offers its scan action only where there is a camera.
TEST_P(ScanButtonTest, TheCodeFieldOffersScanningOnlyWithACamera)
{
    const bool camera = GetParam();
    overrideProviders({cameraAccessProvider.overrideWithValue(
        std::make_shared<const scanner::FixedCameraAccess>(camera ? std::make_shared<scanner::FakeFrameSource>() : nullptr))});
    int scans = 0;
    auto *field = mount(new TextInputWithScanningButton({.hint = QStringLiteral("Code"), .onScan = [&] { ++scans; }}));
    // The null check comes first, so a missing button and a hidden one both count as not offered.
    ASSERT_EQ(field->suffixButton() != nullptr && field->suffixButton()->isVisible(), camera);
    if (camera) {
        QTest::mouseClick(field->suffixButton(), Qt::LeftButton);
        advance(300);
        EXPECT_EQ(scans, 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Cameras, ScanButtonTest, ::testing::Bool());

#include "tovrik_ui/theme/custom_color_scheme.h"

#include <gtest/gtest.h>

using namespace tovrik_ui;

TEST(Placeholder, Builds) { EXPECT_EQ(lightColorScheme().accent.rgba(), 0xFF7C7FF2u); }

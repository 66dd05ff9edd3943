#pragma once

#include "tovrik/presentation/assets/animation_gen_image.h"
#include "tovrik/presentation/assets/svg_gen_image.h"

namespace tovrik::Assets {

// Pictures (assets/illustrations/).
namespace illustrations {
// The printer discovery screen.
inline constexpr SvgGenImage houseSearchingIllustration{":/illustrations/House Searching Illustration.svg"};
} // namespace illustrations

// Animations (assets/lottie/).
namespace lottie {
// The delete dialog (150 high).
inline constexpr AnimationGenImage delete_{":/lottie/delete.json"};
// The animated create button (100 by 100; the plus layer "jia", the circle layers "o11", "o12",
// "o13" and "oo").
inline constexpr AnimationGenImage plusBlue2{":/lottie/plus_blue_2.json"};
// The warning shown when no organisation is chosen (192 high; tinted with "**").
inline constexpr AnimationGenImage emptyStateAnimation{":/lottie/Empty State Animation.json"};
// The nothing-found view (every layer recoloured with "**").
inline constexpr AnimationGenImage animationSmileSimple{":/lottie/animation_smile_simple.json"};
} // namespace lottie

} // namespace tovrik::Assets

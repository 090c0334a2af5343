#pragma once

namespace patrol {

/// Horizontal placement of the big banner.
enum class BigBannerPosition : int { Left = 0, Right = 1 };

}  // namespace patrol

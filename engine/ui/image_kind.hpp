#pragma once
// How an image element shows its sprite, and the ways a filled one fills.

namespace eng {

enum class ImageType { simple, sliced, tiled, filled };
enum class FillMethod { horizontal, vertical, radial90, radial180, radial360 };

}  // namespace eng

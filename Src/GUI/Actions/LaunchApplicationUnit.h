#pragma once

namespace Lumora {
class ISlideShowTreeControl;
class TSlideShow;
}  // namespace Lumora

namespace Lumora::LaunchApplicationUnit {

/// Opens the first file of each selected object with the desktop's default program, and warns when there is none.
void LaunchApplication(const TSlideShow& slideShow, ISlideShowTreeControl& treeControl);

}  // namespace Lumora::LaunchApplicationUnit

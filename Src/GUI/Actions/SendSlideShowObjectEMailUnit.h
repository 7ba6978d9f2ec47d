#pragma once

namespace Lumora {
class ISlideShowTreeControl;
}

namespace Lumora::SendSlideShowObjectEMailUnit {

/// Opens a new message in the user's mail program, with the first file of each selected object attached. Failures end
/// in a message box. Nothing happens for null.
void SendSlideShowObjectEMail(ISlideShowTreeControl* treeControl);

}  // namespace Lumora::SendSlideShowObjectEMailUnit

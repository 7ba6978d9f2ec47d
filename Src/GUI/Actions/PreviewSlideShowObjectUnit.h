#pragma once

#include <QString>

namespace Lumora {
class TSlideShowObject;
}

/// Shows the file behind an object by itself, in a modal window. What stands in the way is told in a message box.
namespace Lumora::PreviewSlideShowObjectUnit {

/// True when the object has a file that exists, even one of a type without a viewer.
bool PreviewSlideShowObject(const TSlideShowObject* object);
void PreviewPicture(const QString& fileName);
void PreviewSound(const QString& fileName);

}  // namespace Lumora::PreviewSlideShowObjectUnit

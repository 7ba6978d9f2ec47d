#pragma once

#include <QString>

namespace Lumora::Console {

/// One line on the standard error output, under the program's name.
void Report(const QString& message);

}  // namespace Lumora::Console

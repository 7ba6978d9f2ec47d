#pragma once

#include <QString>

namespace Lumora {

/// The tool tip that shows exactly this text, whatever markup it may hold. CR, LF and CR LF break lines.
QString PlainTextHint(const QString& text);

}  // namespace Lumora

#include "Platform/Widgets/Hints.h"

#include "Platform/Runtime/Text.h"

namespace Lumora {

QString PlainTextHint(const QString& text)
{
    if (text.isEmpty())
        return {};
    return "<p style='white-space:pre'>" + SplitLines(text.toHtmlEscaped()).join("<br>") + "</p>";
}

}  // namespace Lumora

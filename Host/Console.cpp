#include "Host/Console.h"

#include <algorithm>
#include <cstdio>

namespace Lumora {

void Console::Report(const QString& message)
{
    // File names from a document may hold line breaks, and sequences that a terminal would obey.
    QString line = message;
    std::ranges::replace_if(
        line, [](QChar character) { return character.category() == QChar::Other_Control; }, u' ');
    std::fprintf(stderr, "lumora: %s\n", qUtf8Printable(line));
}

}  // namespace Lumora

#pragma once

#include <QStringList>

/// "lumora edit"
namespace Lumora::EditCommand {

/// One document, or nothing.
bool Accepts(const QStringList& operands);

/// Returns when the editor has been closed. Throws, with a message for the user, when the document does not load.
void Run(const QStringList& operands);

}  // namespace Lumora::EditCommand

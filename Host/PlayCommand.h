#pragma once

#include <QStringList>

/// "lumora play"
namespace Lumora::PlayCommand {

/// One document, or any number of other paths.
bool Accepts(const QStringList& operands);
/// Throws, with a message for the user, when there is nothing to play.
void Run(const QStringList& operands);

}  // namespace Lumora::PlayCommand

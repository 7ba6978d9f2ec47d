/*
 * Checks the operands of the play command and plays them as one show, either loaded from a
 * document or built from paths.
 */
#include "Host/PlayCommand.h"

#include "Host/Console.h"
#include "Host/Documents.h"
#include "Host/StandardPlayer.h"

#include <algorithm>

namespace Lumora {

bool PlayCommand::Accepts(const QStringList& operands)
{
    const auto isOption = [](const QString& operand) { return operand.startsWith(u'-'); };
    // A document must stand alone: "a.qsx" passes, "a.qsx b.jpg" does not. Run relies on the list
    // not being empty.
    return !operands.isEmpty() && std::ranges::none_of(operands, isOption)
           && (operands.size() == 1 || std::ranges::none_of(operands, Documents::IsDocumentName));
}

void PlayCommand::Run(const QStringList& operands)
{
    const auto show = Documents::IsDocumentName(operands.first()) ? Documents::Load(operands.first())
                                                                  : Documents::FromPaths(operands);
    for (const QString& fileName : Documents::MissingFiles(*show))
        Console::Report(Format(Documents::_sFileNotFound, fileName));
    PlayShow(*show, nullptr, false);
}

}  // namespace Lumora

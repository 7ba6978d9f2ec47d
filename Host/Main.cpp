/*
 * Turns the command line into a play or an edit command, or into the usage text. main decodes the
 * operands and lets the chosen command's Accepts judge them before Qt is started. Run then creates
 * the application and the host, executes the command, and turns an exception into a message and an
 * exit status.
 */
#include "Host/Console.h"
#include "Host/Documents.h"
#include "Host/EditCommand.h"
#include "Host/Host.h"
#include "Host/PlayCommand.h"
#include "Platform/Runtime/Text.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>

namespace {

using namespace Lumora;

enum TExitStatus { Success, Failure, WrongUsage };

constexpr TResourceString _sUsage{R"(Aufruf: lumora play DATEI.qsx
        lumora play PFAD...
        lumora edit [DATEI.qsx]
        lumora --help

play DATEI.qsx  spielt ein Dokument mit seinen eigenen Einstellungen ab.
play PFAD...    spielt Bilder, Sounds und Ordner (nach Namen sortiert) einmal im Vollbild ab.
edit            öffnet ein Dokument, oder ein neues, im Editor.

Tasten beim Abspielen: Leertaste hält an und setzt fort, Rechts und Links springen, Esc beendet.
)"};
constexpr TResourceString _sNoDisplay{"Es kann kein Bildschirm geöffnet werden."};

/// Qt answers a missing display with several lines of its own, and aborts.
void FailQuietly(QtMsgType type, const QMessageLogContext&, const QString&)
{
    // Lesser messages are dropped, but only while Run constructs the application.
    if (type != QtFatalMsg)
        return;
    Console::Report(_sNoDisplay);
    // Ends the process before Qt can abort it, without running static destructors.
    std::_Exit(Failure);
}

TExitStatus Run(char* programName, const std::function<void()>& command)
{
    // Qt gets none of the arguments, or it would take a file named "-style" for its own.
    int count = 1;
    const QtMessageHandler previous = qInstallMessageHandler(FailQuietly);
    const QApplication application(count, &programName);
    qInstallMessageHandler(previous);
    try {
        // Stands inside the try block so that a failing host is reported like a failing command.
        const THost host;
        command();
        return Success;
    } catch (const std::exception& error) {
        Console::Report(QString::fromUtf8(error.what()));
        return Failure;
    }
}

}  // namespace

int main(int argc, char** argv)
{
    QStringList operands;
    for (int i = 1; i < argc; ++i)
        operands << QString::fromLocal8Bit(argv[i]);
    // Help wins wherever it stands: "play --help" plays nothing.
    const bool wantsHelp = operands.contains("--help") || operands.contains("-h");
    // The search results start the program again with nothing but a document's name.
    if (operands.size() == 1 && Documents::IsDocumentName(operands.first()))
        operands.prepend("edit");
    const QString command = operands.isEmpty() ? QString() : operands.takeFirst();

    if (!wantsHelp && command == "play" && PlayCommand::Accepts(operands))
        return Run(argv[0], [&] { PlayCommand::Run(operands); });
    if (!wantsHelp && command == "edit" && EditCommand::Accepts(operands))
        return Run(argv[0], [&] { EditCommand::Run(operands); });

    // Also reached by an unknown command and by operands that Accepts refuses; these write to
    // stderr and exit with 2.
    std::fputs(qUtf8Printable(_sUsage.Text()), wantsHelp ? stdout : stderr);
    return wantsHelp ? Success : WrongUsage;
}

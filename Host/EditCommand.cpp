/*
 * Runs the editor for one command: installs Qt's German texts and an error handler, opens the
 * window with an empty or loaded show, and stays in the event loop until that ends.
 */
#include "Host/EditCommand.h"

#include "Host/Documents.h"
#include "Host/Editor/EditorWindow.h"
#include "Host/Host.h"
#include "Platform/Widgets/MessageBoxes.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QScopeGuard>
#include <QTranslator>

namespace Lumora {

bool EditCommand::Accepts(const QStringList& operands)
{
    return operands.size() <= 1 && !operands.value(0).startsWith(u'-');
}

void EditCommand::Run(const QStringList& operands)
{
    QTranslator qtTexts;
    if (qtTexts.load("qtbase_de", QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtTexts);

    // Errors can arise while a window is painted, which is no time to open another.
    const TExceptionHandler previous = SetExceptionHandler([](const QString& message) {
        QMetaObject::invokeMethod(
            qApp, [message] { MessageDlg(message, mtError); }, Qt::QueuedConnection);
    });
    // Declared before the window, so it runs after the window is destroyed, and errors during that
    // still reach the handler above.
    const auto restoreHandler = qScopeGuard([&] { SetExceptionHandler(previous); });

    StartSound();
    TEditorWindow window(operands.isEmpty() ? Documents::New() : Documents::Load(operands.first()));
    QApplication::exec();
}

}  // namespace Lumora

/*
 * Collects the files of the selected objects and hands them to the mail program as attachments of
 * a new message. The mail interface is set up first, so a missing mail program is reported before
 * the selection is looked at.
 */
#include "GUI/Actions/SendSlideShowObjectEMailUnit.h"

#include "Chore/Core/ApplicationName.h"
#include "GUI/Actions/ObjectFiles.h"
#include "GUI/Actions/myMAPI.h"
#include "GUI/Views/SlideShowControlInterfaces.h"
#include "Platform/Runtime/Files.h"
#include "Platform/Widgets/MessageBoxes.h"

#include <QFileInfo>

#include <set>

namespace Lumora {

namespace {

constexpr TResourceString _sNoMailProgram{"Kein MAPI-fähiger eMail-Client installiert. Kann keine eMail senden."};
constexpr TResourceString _sNoFiles{
    "Sie haben keine Objekte ausgewählt, die Dateien enthalten. Nur Dateien können gesendet werden."};
constexpr TResourceString _sSubject{"Bilder von %s (%s)"};
constexpr TResourceString _sBody{
    "Der eMail-Anhang enthält folgende Dateien:\r\n\r\n%s\r\n\r\nDiese eMail wurde gesendet mit %s (%s)"};

}  // namespace

void SendSlideShowObjectEMailUnit::SendSlideShowObjectEMail(ISlideShowTreeControl* treeControl)
{
    if (!treeControl)
        return;
    if (!myMAPI::InitMapi()) {
        MessageDlg(_sNoMailProgram, mtError);
        return;
    }

    QStringList files;
    QStringList names;
    // Only answers whether a file was already taken; the lists keep the order of the selection.
    std::set<QString> seen;
    for (const QString& fileName : FirstFilesOf(treeControl->GetSortedSelection())) {
        // Compares canonical paths, so a file reached through a link or through "a/../b.jpg" and
        // "b.jpg" is attached once, under the first name met.
        if (seen.insert(QFileInfo(fileName).canonicalFilePath()).second) {
            files << fileName;
            names << ExtractFileName(fileName);
        }
    }
    if (files.isEmpty()) {
        MessageDlg(_sNoFiles, mtError);
        return;
    }

    const IApplicationInfo& host = ApplicationName::ApplicationInfo();
    const QString subject = Format(_sSubject, host.ProgramName(), host.ProgramDetail());
    const QString body = Format(_sBody, JoinLines(names), host.ProgramName(), host.ProgramDetail());
    // Zero stands for success; other codes are passed on to be shown.
    if (const Cardinal code = myMAPI::SimpleSendMail(subject, body, {}, {}, {}, {}, files, {}, true))
        myMAPI::MAPIErrorMsg(code);
}

}  // namespace Lumora

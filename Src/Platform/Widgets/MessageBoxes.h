#pragma once

#include <QString>

#include <functional>

namespace Lumora {

enum TMsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };

enum TMsgDlgButtons { mbOK, mbOKCancel, mbYesNo, mbYesNoCancel };

/// How a dialog was closed.
enum TModalResult { mrNone = 0, mrOk = 1, mrCancel = 2, mrYes = 6, mrNo = 7 };

struct TMessageBox {
    QString Text;
    TMsgDlgType Type = mtCustom;
    TMsgDlgButtons Buttons = mbOK;
    QString Title;
    /// Enter answers "No".
    bool DefaultNo = false;
};

/// Shows the box modally. Its text is never taken for markup, so it may hold file names and what users wrote.
TModalResult ShowMessageBox(const TMessageBox& box);

/// A box with the icon and the title of its type.
TModalResult MessageDlg(const QString& text, TMsgDlgType type, TMsgDlgButtons buttons = mbOK);

/// A box without an icon, under the program's name.
void ShowMessage(const QString& text);

using TMessageBoxHandler = std::function<TModalResult(const TMessageBox&)>;

/// Lets the handler answer in place of the user, and returns the previous one. An empty one shows the boxes again.
TMessageBoxHandler SetMessageBoxHandler(TMessageBoxHandler handler);

}  // namespace Lumora

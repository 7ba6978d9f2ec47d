#include "Platform/Widgets/MessageBoxes.h"

#include "Platform/Runtime/Text.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>

namespace Lumora {

namespace {

TMessageBoxHandler& Handler()
{
    static TMessageBoxHandler handler;
    return handler;
}

QMessageBox::Icon Icon(TMsgDlgType type)
{
    switch (type) {
    case mtWarning: return QMessageBox::Warning;
    case mtError: return QMessageBox::Critical;
    case mtInformation: return QMessageBox::Information;
    case mtConfirmation: return QMessageBox::Question;
    case mtCustom: break;
    }
    return QMessageBox::NoIcon;
}

QString Title(TMsgDlgType type)
{
    switch (type) {
    case mtWarning: return TResourceString("Warnung");
    case mtError: return TResourceString("Fehler");
    case mtInformation: return TResourceString("Information");
    case mtConfirmation: return TResourceString("Bestätigen");
    case mtCustom: break;
    }
    return QApplication::applicationDisplayName();
}

void AddButtons(QMessageBox& dialog, TMsgDlgButtons buttons)
{
    const auto add = [&](QMessageBox::StandardButton button, const char* caption) {
        dialog.addButton(button)->setText(TResourceString(caption));
    };
    if (buttons == mbOK || buttons == mbOKCancel) {
        add(QMessageBox::Ok, "OK");
    } else {
        add(QMessageBox::Yes, "&Ja");
        add(QMessageBox::No, "&Nein");
    }
    if (buttons == mbOKCancel || buttons == mbYesNoCancel)
        add(QMessageBox::Cancel, "Abbrechen");
}

}  // namespace

TModalResult ShowMessageBox(const TMessageBox& box)
{
    if (const TMessageBoxHandler handler = Handler())
        return handler(box);

    // The window it belongs to may be destroyed while it is open, and takes it along.
    const QPointer dialog = new QMessageBox(QApplication::activeWindow());
    dialog->setIcon(Icon(box.Type));
    dialog->setWindowTitle(box.Title);
    dialog->setTextFormat(Qt::PlainText);
    dialog->setText(SplitLines(box.Text).join(u'\n'));
    AddButtons(*dialog, box.Buttons);
    if (box.DefaultNo)
        dialog->setDefaultButton(QMessageBox::No);
    const int button = dialog->exec();
    delete dialog;

    switch (button) {
    case QMessageBox::Ok: return mrOk;
    case QMessageBox::Yes: return mrYes;
    case QMessageBox::No: return mrNo;
    default: return mrCancel;
    }
}

TModalResult MessageDlg(const QString& text, TMsgDlgType type, TMsgDlgButtons buttons)
{
    return ShowMessageBox({text, type, buttons, Title(type)});
}

void ShowMessage(const QString& text)
{
    MessageDlg(text, mtCustom);
}

TMessageBoxHandler SetMessageBoxHandler(TMessageBoxHandler handler)
{
    return std::exchange(Handler(), std::move(handler));
}

}  // namespace Lumora

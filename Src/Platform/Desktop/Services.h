#pragma once

#include <QStringList>

/// @file
/// The desktop's trash, wallpaper and mail program, reached through its own commands. File names are made absolute,
/// so that none can pass for an option.

namespace Lumora::Desktop {

/// After a failure the file or folder is where it was.
bool MoveToTrash(const QString& name);

/// False when the desktop is none of GNOME, KDE and Xfce, and when it refuses. All three store the choice.
bool SetWallpaper(const QString& fileName);

struct TMail {
    QString Subject;
    QString Body;
    /// Their addresses.
    QStringList To = {};
    QStringList Cc = {};
    QStringList Bcc = {};
    QStringList Attachments = {};
};

enum class TMailResult { Done, FileNotFound, NoMailProgram, FileNotReadable, Failed };

/// The command that takes the arguments of ComposeMail.
inline constexpr QLatin1String MailCommand("xdg-email");

/// Opens the message in the user's mail program.
TMailResult ComposeMail(const TMail& mail, const QString& command = MailCommand);

}  // namespace Lumora::Desktop

/*
 * Hands trash, wallpaper and mail requests to command-line tools and turns their exit codes into
 * results. The calls go through RunProgram, so each one blocks until its tool has ended. For the
 * wallpaper, a table pairs a desktop's name with its command and setter, and the first entry that
 * fits decides the outcome.
 */
#include "Platform/Desktop/Services.h"

#include "Platform/Desktop/Launch.h"

#include <QFile>
#include <QFileInfo>
#include <QUrl>

#include <algorithm>

namespace Lumora::Desktop {

namespace {

constexpr auto GnomeCommand = "gsettings";
constexpr auto KdeCommand = "plasma-apply-wallpaperimage";
constexpr auto XfceCommand = "xfconf-query";

QString Absolute(const QString& name)
{
    return name.startsWith(u'/') ? name : QFileInfo(name).absoluteFilePath();
}

// A program that could not be started or was killed has exit code -1, so it counts as a failure
// too.
bool Runs(const QString& program, const QStringList& arguments)
{
    return RunProgram(program, arguments).ExitCode == 0;
}

bool SetGnomeWallpaper(const QString& fileName)
{
    const auto set = [url = QUrl::fromLocalFile(fileName).toString(QUrl::FullyEncoded)](const char* key) {
        return Runs(GnomeCommand, {"set", "org.gnome.desktop.background", key, url});
    };
    if (!set("picture-uri"))
        return false;
    set("picture-uri-dark");  // older versions have no such key
    return true;
}

bool SetKdeWallpaper(const QString& fileName)
{
    return Runs(KdeCommand, {fileName});
}

/// Every workspace on every monitor has a setting of its own.
bool SetXfceWallpaper(const QString& fileName)
{
    const QStringList channel{"--channel", "xfce4-desktop"};
    QStringList settings =
        QString::fromUtf8(RunProgram(XfceCommand, channel + QStringList{"--list"}).Output).split(u'\n');
    // Also drops the empty string that splitting empty output leaves, so a failed listing ends
    // with no settings.
    settings.removeIf([](const QString& setting) { return !setting.endsWith("/last-image"); });
    // all_of is true for an empty list, hence the check before it. It stops at the first refusal,
    // and settings already changed stay changed.
    return !settings.isEmpty() && std::ranges::all_of(settings, [&](const QString& setting) {
        return Runs(XfceCommand, channel + QStringList{"--property", setting, "--set", fileName});
    });
}

struct TWallpaperSetter {
    const char* DesktopName;
    const char* Command;
    bool (*Set)(const QString& fileName);
};

// The order matters when XDG_CURRENT_DESKTOP is empty: the first entry whose command is installed
// wins.
constexpr TWallpaperSetter WallpaperSetters[] = {{"KDE", KdeCommand, SetKdeWallpaper},
                                                 {"XFCE", XfceCommand, SetXfceWallpaper},
                                                 {"GNOME", GnomeCommand, SetGnomeWallpaper}};

}  // namespace

bool MoveToTrash(const QString& name)
{
    if (name.isEmpty())
        return false;
    // Qt's own trash is used only where gio is absent; a failure of gio is final.
    return IsProgram("gio") ? Runs("gio", {"trash", Absolute(name)}) : QFile::moveToTrash(Absolute(name));
}

bool SetWallpaper(const QString& fileName)
{
    // Another desktop's command may be installed too, and would succeed without any effect.
    const QString desktop = qEnvironmentVariable("XDG_CURRENT_DESKTOP");
    for (const TWallpaperSetter& setter : WallpaperSetters) {
        // The variable may hold a list such as "ubuntu:GNOME", so a part of it is enough.
        if ((desktop.isEmpty() || desktop.contains(setter.DesktopName, Qt::CaseInsensitive))
            && IsProgram(setter.Command))
            return setter.Set(Absolute(fileName));
    }
    return false;
}

TMailResult ComposeMail(const TMail& mail, const QString& command)
{
    QStringList arguments{"--utf8", "--subject", mail.Subject, "--body", mail.Body};
    for (const QString& address : mail.Cc)
        arguments << "--cc" << address;
    for (const QString& address : mail.Bcc)
        arguments << "--bcc" << address;
    for (const QString& fileName : mail.Attachments)
        arguments << "--attach" << Absolute(fileName);
    // The encoding keeps "@" and the separating commas, while "a+b" becomes "a%2Bb".
    if (!mail.To.isEmpty())
        arguments << "mailto:" + QUrl::toPercentEncoding(mail.To.join(u','), "@,");

    switch (RunProgram(command, arguments).ExitCode) {
    case 0: return TMailResult::Done;
    case 2: return TMailResult::FileNotFound;
    case 3: return TMailResult::NoMailProgram;
    case 5: return TMailResult::FileNotReadable;
    default: return TMailResult::Failed;
    }
}

}  // namespace Lumora::Desktop

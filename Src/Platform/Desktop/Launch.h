#pragma once

#include <QStringList>
#include <QUrl>

/// @file
/// Handing things to other programs. Nothing here goes through a command shell.

namespace Lumora::Desktop {

/// @name Opening with the desktop's default handler
/// False for an empty name, and when the desktop refuses.
/// @{

/// A file or folder. It is handed over as an absolute local-file URL, never executed.
bool OpenFile(const QString& fileName);
/// An address as users write it: blanks around it go, "http://" is added when it has no scheme, and an absolute path
/// is a file. A web address may be written with backslashes, as Windows takes it. A Windows path is no address and
/// gives False: only the caller knows where to look for the file that it names.
bool OpenLink(const QString& address);
bool OpenUrl(const QUrl& url);
/// @}

/// Whether the text begins with the scheme of a URL, such as "https:" or "mailto:". A drive letter is none.
bool HasUrlScheme(const QString& address);
/// Whether the text, blanks around it aside, is an address rather than a file name: it begins with the scheme of a
/// URL, or with "www.", which Windows takes for a web address.
bool IsLink(const QString& text);
/// Whether the text, blanks around it aside, is a Windows path rather than an address: it has a drive, or a
/// backslash and is no link.
bool IsWindowsPath(const QString& text);

struct TProgramCall {
    /// A name without a folder is looked for on the search path.
    QString Program;
    QStringList Arguments = {};
    /// The current folder when empty.
    QString WorkingFolder = {};
    /// Runs an event loop until the program has ended; otherwise it is detached.
    bool Wait = false;

    bool operator==(const TProgramCall&) const = default;
};

/// False when the program could not be started.
bool StartProgram(const TProgramCall& call);

struct TProgramResult {
    /// -1 when the program could not be started, or was killed.
    int ExitCode = -1;
    QByteArray Output = {};
};

/// Waits for the program's end. Meanwhile windows are painted, but take no input.
TProgramResult RunProgram(const QString& program, const QStringList& arguments);

/// Whether the name is that of an executable file, or of a program on the search path.
bool IsProgram(const QString& name);

/// Starts a program with the parameter text as its arguments, and opens any other file.
bool StartOrOpen(const QString& fileName, const QString& parameters, const QString& workingFolder = {},
                 bool wait = false);

/// Splits at white space outside double quotes, and drops the quotes. No other character has a meaning.
QStringList SplitParameters(QStringView parameters);

/// What finally does the work, so that tests can stand in for the desktop.
class TLauncher {
public:
    virtual ~TLauncher();

    virtual bool Open(const QUrl& url);
    virtual bool Start(const TProgramCall& call);
    virtual TProgramResult Run(const TProgramCall& call);
};

/// Returns the previous one; null stands for the real desktop.
TLauncher* SetLauncher(TLauncher* launcher);

}  // namespace Lumora::Desktop

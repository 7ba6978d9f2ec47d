#include "Platform/Desktop/Launch.h"

#include "Platform/Runtime/Files.h"

#include <QDesktopServices>
#include <QEventLoop>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryFile>

#include <algorithm>
#include <utility>

namespace Lumora::Desktop {

namespace {

constinit TLauncher* Replacement = nullptr;

TLauncher& Launcher()
{
    static TLauncher desktop;
    return Replacement ? *Replacement : desktop;
}

bool HasScheme(const QString& address)
{
    // What looks like a scheme in "example.org:8080/shows" is a host with its port.
    static const QRegularExpression scheme(R"(^[A-Za-z][A-Za-z0-9+.-]*:(?!\d{1,5}([/?#]|$)))");
    return scheme.match(address).hasMatch();
}

/// Whether the Windows opener takes the address for one of the web, where a backslash is a slash.
bool IsWebAddress(const QString& address)
{
    static const QRegularExpression web(R"(^(https?|ftp):|^www\.)", QRegularExpression::CaseInsensitiveOption);
    return web.match(address).hasMatch();
}

/// A web address written with backslashes, as Windows accepts them, with slashes. Query and fragment keep theirs.
QString WithSlashes(QString address)
{
    if (IsWebAddress(address)) {
        const auto pathEnd = std::ranges::find_if(address, [](QChar c) { return c == u'?' || c == u'#'; });
        std::replace(address.begin(), pathEnd, QChar(u'\\'), QChar(u'/'));
    }
    return address;
}

void SetUp(QProcess& process, const TProgramCall& call)
{
    process.setProgram(call.Program);
    process.setArguments(call.Arguments);
    process.setWorkingDirectory(call.WorkingFolder);
    process.setStandardInputFile(QProcess::nullDevice());
}

/// False when the process does not start.
bool RunToEnd(QProcess& process, QEventLoop::ProcessEventsFlags flags)
{
    QEventLoop loop;
    QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
    process.start();
    if (!process.waitForStarted(-1))
        return false;
    if (process.state() != QProcess::NotRunning)
        loop.exec(flags);
    // An application that quits ends the loop early, and the process would be killed with its object.
    process.waitForFinished(-1);
    return true;
}

}  // namespace

bool OpenFile(const QString& fileName)
{
    return !fileName.isEmpty() && OpenUrl(QUrl::fromLocalFile(QFileInfo(fileName).absoluteFilePath()));
}

bool OpenLink(const QString& address)
{
    const QString link = address.trimmed();
    if (IsWindowsPath(link))
        return false;
    if (link.isEmpty() || link.startsWith(u'/'))
        return OpenFile(link);
    // Slashes first: a backslash after a port would make the host look like a scheme.
    const QString web = WithSlashes(link);
    return OpenUrl(QUrl(HasScheme(web) ? web : "http://" + web));
}

bool OpenUrl(const QUrl& url)
{
    return url.isValid() && Launcher().Open(url);
}

bool HasUrlScheme(const QString& address)
{
    return HasScheme(address) && address.indexOf(u':') > 1;
}

bool IsLink(const QString& text)
{
    const QString address = text.trimmed();
    return HasUrlScheme(address) || IsWebAddress(address);
}

bool IsWindowsPath(const QString& text)
{
    const QString address = text.trimmed();
    return !ExtractFileDrive(address).isEmpty() || (address.contains(u'\\') && !IsLink(address));
}

bool StartProgram(const TProgramCall& call)
{
    return !call.Program.isEmpty() && Launcher().Start(call);
}

TProgramResult RunProgram(const QString& program, const QStringList& arguments)
{
    return Launcher().Run({.Program = program, .Arguments = arguments, .Wait = true});
}

bool IsProgram(const QString& name)
{
    if (!name.contains(u'/'))
        return !name.isEmpty() && !QStandardPaths::findExecutable(name).isEmpty();
    const QFileInfo file(name);
    return file.isFile() && file.isExecutable();
}

bool StartOrOpen(const QString& fileName, const QString& parameters, const QString& workingFolder, bool wait)
{
    if (!IsProgram(fileName))
        return QFileInfo::exists(fileName) && OpenFile(fileName);
    // A relative name must not change its meaning with the working folder.
    const QString program = fileName.contains(u'/') ? QFileInfo(fileName).absoluteFilePath() : fileName;
    return StartProgram({program, SplitParameters(parameters), workingFolder, wait});
}

QStringList SplitParameters(QStringView parameters)
{
    QStringList arguments;
    bool inArgument = false;
    bool quoted = false;
    for (const QChar character : parameters) {
        if (character.isSpace() && !quoted) {
            inArgument = false;
            continue;
        }
        if (!std::exchange(inArgument, true))
            arguments.emplace_back();
        if (character == u'"')
            quoted = !quoted;
        else
            arguments.back() += character;
    }
    return arguments;
}

TLauncher::~TLauncher() = default;

bool TLauncher::Open(const QUrl& url)
{
    return QDesktopServices::openUrl(url);
}

bool TLauncher::Start(const TProgramCall& call)
{
    QProcess process;
    SetUp(process, call);
    if (!call.Wait)
        return process.startDetached();
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    return RunToEnd(process, QEventLoop::AllEvents);
}

TProgramResult TLauncher::Run(const TProgramCall& call)
{
    // Not a pipe: what the program starts in turn may live longer, and would die of writing to a closed one.
    QTemporaryFile output;
    QProcess process;
    SetUp(process, call);
    process.setStandardOutputFile(output.open() ? output.fileName() : QProcess::nullDevice());
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    if (!RunToEnd(process, QEventLoop::ExcludeUserInputEvents) || process.exitStatus() != QProcess::NormalExit)
        return {};
    return {process.exitCode(), output.readAll()};
}

TLauncher* SetLauncher(TLauncher* launcher)
{
    return std::exchange(Replacement, launcher);
}

}  // namespace Lumora::Desktop

#include "Chore/Core/Debug.h"

#include "Platform/Runtime/Clock.h"
#include "Platform/Runtime/Files.h"
#include "Platform/Runtime/Text.h"

#include <QFile>

#include <mutex>

namespace Lumora::Debug {

namespace {

constinit std::mutex Lock;
constinit QString FileName;
constinit Int64 StartTick = 0;

bool Write(const QByteArray& bytes, QIODevice::OpenMode mode)
{
    if (!ForceDirectories(ExtractFilePath(FileName) + u'.'))
        return false;
    QFile file(FileName);
    return file.open(mode | QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.flush();
}

}  // namespace

QString LogFileName()
{
    const std::scoped_lock lock(Lock);
    return FileName;
}

void SetLogFileName(const QString& fileName)
{
    const std::scoped_lock lock(Lock);
    FileName = fileName;
}

void dStartFile()
{
    Succeeds([] {
        const std::scoped_lock lock(Lock);
        Write({}, QIODevice::Truncate);
    });
}

void dAddString(const QString& text)
{
    // A diagnostic line is never worth a failure of the work that writes it.
    Succeeds([&] {
        const std::scoped_lock lock(Lock);
        // An 8-bit file like any other this program writes: a line that Windows-1252 cannot hold is marked as UTF-8.
        const QByteArray line = EncodeText(Format("%d: %s\r\n", int(GetTickCount() - StartTick), text));
        if (!Write(line, QIODevice::Append))
            Write(line, QIODevice::Truncate);
    });
}

void StartUp()
{
    const std::scoped_lock lock(Lock);
    StartTick = GetTickCount();
    if (FileName.isEmpty())
        FileName = SpecialFolder(TSpecialFolder::State) + "debug.txt";
}

void ShutDown()
{
    SetLogFileName({});
}

}  // namespace Lumora::Debug

#include "Tests/Support/Testing.h"

#include "Platform/Graphics/Geometry.h"
#include "Platform/Runtime/Clock.h"
#include "Platform/Runtime/FileStream.h"
#include "Platform/Runtime/Files.h"

#include <QDir>

#include <csignal>

#include <sys/resource.h>

void PrintTo(const QString& text, std::ostream* out)
{
    *out << testing::PrintToString(text.toStdString());
}

void PrintTo(const QByteArray& bytes, std::ostream* out)
{
    *out << bytes.left(400).toHex(' ').toStdString() << " (" << bytes.size() << " bytes)";
}

void Lumora::PrintTo(const TRect& rect, std::ostream* out)
{
    *out << '(' << rect.Left << ", " << rect.Top << ", " << rect.Right << ", " << rect.Bottom << ')';
}

namespace Lumora::Testing {

namespace {

rlim_t ExchangeFileSizeLimit(rlim_t size)
{
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    std::swap(limit.rlim_cur, size);
    setrlimit(RLIMIT_FSIZE, &limit);
    return size;
}

}  // namespace

QString TTempFolder::Write(const QString& name, const QByteArray& content) const
{
    const QString path = Path(name);
    ForceDirectories(QFileInfo(path).path());
    WriteFileBytes(path, content);
    return path;
}

QStringList TTempFolder::Entries() const
{
    return QDir(Path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

TFakeClock::TFakeClock()
{
    SetTickSource([this] { return m_now; });
}

TFakeClock::~TFakeClock()
{
    SetTickSource({});
}

TFullDisk::TFullDisk(Int64 room) : m_previousLimit(ExchangeFileSizeLimit(room))
{
    std::signal(SIGXFSZ, SIG_IGN);
}

TFullDisk::~TFullDisk()
{
    ExchangeFileSizeLimit(m_previousLimit);
}

}  // namespace Lumora::Testing

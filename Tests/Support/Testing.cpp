/*
 * Prints Qt strings, bytes and rectangles readably in test failures, and changes process or thread
 * state for the life of an object. The guards for the file size limit and the capabilities save
 * the former values and restore them, so nested ones must end in reverse order. The fake clock
 * saves nothing: its end sets an empty tick source.
 */
#include "Tests/Support/Testing.h"

#include "Platform/Graphics/Geometry.h"
#include "Platform/Runtime/Clock.h"
#include "Platform/Runtime/FileStream.h"
#include "Platform/Runtime/Files.h"

#include <QDir>

#include <csignal>
#include <utility>

#include <linux/capability.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

// GoogleTest finds this by the argument's namespace, so it must stay in the global one, like
// QString.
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
    // After the swap, size holds the former soft limit, which is returned. The hard limit stays,
    // so the soft one can be raised again without privileges.
    std::swap(limit.rlim_cur, size);
    setrlimit(RLIMIT_FSIZE, &limit);
    return size;
}

/// The calling thread's capabilities; those it may take up again stay when the effective ones change.
struct TCapabilities {
    TCapabilities() { syscall(SYS_capget, &Header, Data); }
    void Apply() { syscall(SYS_capset, &Header, Data); }

    // A pid of 0 means the calling thread, and version 3 of the call spreads the capability bits
    // over two data entries.
    __user_cap_header_struct Header{.version = _LINUX_CAPABILITY_VERSION_3, .pid = 0};
    __user_cap_data_struct Data[_LINUX_CAPABILITY_U32S_3]{};
};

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
    // By default this signal ends the process when a write passes the limit; ignored, the write
    // fails with an error instead. It stays ignored after the object is gone.
    std::signal(SIGXFSZ, SIG_IGN);
}

TFullDisk::~TFullDisk()
{
    ExchangeFileSizeLimit(m_previousLimit);
}

TNoPrivileges::TNoPrivileges()
{
    TCapabilities capabilities;
    for (int i = 0; i < _LINUX_CAPABILITY_U32S_3; ++i)
        m_effective[i] = std::exchange(capabilities.Data[i].effective, 0);
    capabilities.Apply();
}

TNoPrivileges::~TNoPrivileges()
{
    // The state is read afresh and only the effective sets are put back. This must run on the
    // thread that built the object, since capabilities belong to a thread.
    TCapabilities capabilities;
    for (int i = 0; i < _LINUX_CAPABILITY_U32S_3; ++i)
        capabilities.Data[i].effective = m_effective[i];
    capabilities.Apply();
}

}  // namespace Lumora::Testing

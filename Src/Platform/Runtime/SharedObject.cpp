/*
 * Opens a shared library after checking that its file is not truncated, and hands out the
 * addresses of its symbols. The constructor leaves either a handle or an error text, except that
 * an empty name leaves neither. Moving swaps both, and the destructor closes the handle that is
 * then held.
 */
#include "Platform/Runtime/SharedObject.h"

#include "Platform/Runtime/Files.h"

#include <QFileInfo>

#include <dlfcn.h>
#include <link.h>

namespace Lumora {

namespace {

/// The loader maps segments without a look at the file's size, and the first access beyond it kills the program.
bool IsCutShort(const QString& fileName)
{
    QFile file(fileName);
    const auto read = [&](auto& record, quint64 position) {
        // The unsigned comparison comes first, so an offset too large for qint64 never reaches the
        // seek.
        return position < quint64(file.size()) && file.seek(qint64(position))
               && file.read(reinterpret_cast<char*>(&record), sizeof record) == sizeof record;
    };
    ElfW(Ehdr) header{};
    // A file that cannot be opened or is shorter than a header passes here, and dlopen then gives
    // its own reason.
    if (!file.open(QIODevice::ReadOnly) || !read(header, 0))
        return false;
    const quint64 size = file.size();
    ElfW(Phdr) segment{};
    for (int i = 0; i < header.e_phnum && read(segment, header.e_phoff + i * sizeof segment); ++i) {
        // Subtracting avoids a sum that could wrap. In a file of 1000 bytes, a segment of 300
        // bytes at 800 is cut short, as 300 > 200.
        if (segment.p_type == PT_LOAD && (segment.p_offset > size || segment.p_filesz > size - segment.p_offset))
            return true;
    }
    return false;
}

}  // namespace

TSharedObject::TSharedObject(const QString& fileName, TLifetime lifetime)
{
    if (fileName.isEmpty())  // would give the program itself
        return;
    if (fileName.contains(u'/') && (!FileExists(fileName) || IsCutShort(fileName))) {
        m_error = fileName + ": keine vollständige Bibliothek";
        return;
    }
    // With RTLD_NOW a missing function symbol makes loading fail here, not at the first call.
    const int flags = RTLD_NOW | RTLD_LOCAL | (lifetime == Resident ? RTLD_NODELETE : 0);
    m_handle = dlopen(QFile::encodeName(fileName).constData(), flags);
    if (!m_handle)
        m_error = QString::fromLocal8Bit(dlerror());
}

TSharedObject::TSharedObject(TSharedObject&& other) noexcept
{
    *this = std::move(other);
}

TSharedObject& TSharedObject::operator=(TSharedObject&& other) noexcept
{
    // The other object receives the old handle and closes it when it is destroyed.
    std::swap(m_handle, other.m_handle);
    m_error.swap(other.m_error);
    return *this;
}

TSharedObject::~TSharedObject()
{
    if (m_handle)
        dlclose(m_handle);
}

void* TSharedObject::Address(const char* name) const
{
    return m_handle ? dlsym(m_handle, name) : nullptr;
}

QString LibraryFileName()
{
    static const char inThisLibrary = 0;
    Dl_info info{};
    return dladdr(&inThisLibrary, &info) != 0 ? QFileInfo(QFile::decodeName(info.dli_fname)).canonicalFilePath()
                                              : QString();
}

}  // namespace Lumora

#include "Platform/Runtime/SharedObject.h"

#include <QFile>

#include <dlfcn.h>

namespace Lumora {

TSharedObject::TSharedObject(const QString& fileName, TLifetime lifetime)
{
    if (fileName.isEmpty())  // would give the program itself
        return;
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

}  // namespace Lumora

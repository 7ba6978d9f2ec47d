/*
 * Implements class descriptors, which are linked to their parents and create instances through a
 * factory, and a registry that finds them by name. The registry holds plain pointers under one
 * mutex and owns no descriptor.
 */
#include "Platform/Runtime/Class.h"

#include <algorithm>
#include <mutex>

namespace Lumora {

namespace {

struct TClassRegistry {
    std::mutex Lock;
    TClassList Classes;
};

TClassRegistry& Registry()
{
    // Built on first use, so classes can register during static initialisation in whatever order
    // that runs.
    static TClassRegistry registry;
    return registry;
}

}  // namespace

bool TClass::HasName(QStringView name) const
{
    const QLatin1String own(m_name);
    return own.size() == name.size() && own.compare(name, Qt::CaseInsensitive) == 0;
}

bool TClass::InheritsFrom(const TClass* base) const
{
    for (const TClass* type = this; type; type = type->m_parent) {
        if (type == base)
            return true;
    }
    return false;
}

std::unique_ptr<TObject> TClass::CreateAs(const TClass* base) const
{
    // Create casts the result statically to its Base, so the ancestry must be checked here first.
    if (!m_factory || !InheritsFrom(base))
        throw EInvalidCast(QString("%1 kann nicht als %2 erzeugt werden").arg(Name(), base->Name()));
    return std::unique_ptr<TObject>(m_factory());
}

TObject::~TObject() = default;

const TClass* TObject::Class()
{
    static const auto descriptor = TClass::Describe<TObject>("TObject", nullptr);
    return &descriptor;
}

IInterface::~IInterface() = default;

EClassNotFound::EClassNotFound(const QString& name) : Exception(QString("Klasse %1 nicht gefunden").arg(name)) {}

void RegisterClass(const TClass* type)
{
    auto& [lock, classes] = Registry();
    const std::scoped_lock locked(lock);
    // Registering twice leaves one entry, so a single UnregisterClass removes it.
    if (std::ranges::find(classes, type) == classes.end())
        classes.push_back(type);
}

void UnregisterClass(const TClass* type)
{
    auto& [lock, classes] = Registry();
    const std::scoped_lock locked(lock);
    std::erase(classes, type);
}

const TClass* GetClass(QStringView name, const TClass* base)
{
    auto& [lock, classes] = Registry();
    const std::scoped_lock locked(lock);
    // When several classes fit, the one registered first wins. The mutex is not recursive, so
    // nothing called here may use the registry.
    for (const TClass* type : classes) {
        if (type->HasName(name) && type->InheritsFrom(base) && type->CanCreate())
            return type;
    }
    return nullptr;
}

const TClass* FindClass(QStringView name, const TClass* base)
{
    // Takes no lock itself, since GetClass does.
    if (const TClass* type = GetClass(name, base))
        return type;
    throw EClassNotFound(name.toString());
}

}  // namespace Lumora

#pragma once

#include "Platform/Runtime/Exception.h"
#include "Platform/Runtime/Guarded.h"

#include <QString>

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

namespace Lumora {

class TObject;

/// A class as a value: the name it is stored under, its parent and a factory. There is one per class, so class
/// references (`const TClass*`) compare by address.
class TClass {
public:
    template <typename T>
    static TClass Describe(const char* name, const TClass* parent)
    {
        if constexpr (std::is_default_constructible_v<T>)
            return {name, parent, []() -> TObject* { return new T; }};
        else
            return {name, parent, nullptr};
    }

    TClass(const TClass&) = delete;
    TClass& operator=(const TClass&) = delete;

    QString Name() const { return QString::fromLatin1(m_name); }
    /// Whether this is the class's name, ignoring case.
    bool HasName(QStringView name) const;
    const TClass* Parent() const { return m_parent; }
    /// True for the class itself too.
    bool InheritsFrom(const TClass* base) const;
    /// False for an abstract class and for one whose constructor needs arguments.
    bool CanCreate() const { return m_factory != nullptr; }

    /// A new instance. Throws EInvalidCast when the class is no Base or cannot be created.
    template <typename Base>
    std::unique_ptr<Base> Create() const
    {
        return std::unique_ptr<Base>(static_cast<Base*>(CreateAs(Base::Class()).release()));
    }

    /// Calls a class function, which is a const virtual that reads no state: `type->Call(&TPlugin::Caption)`.
    template <typename Base, typename Result, typename... Parameters, typename... Arguments>
    Result Call(Result (Base::*function)(Parameters...) const, Arguments&&... arguments) const
    {
        return (Create<Base>().get()->*function)(std::forward<Arguments>(arguments)...);
    }

    /// Whether instances implement the interface.
    template <typename Interface>
    bool Supports() const;

private:
    using TFactory = TObject* (*)();

    TClass(const char* name, const TClass* parent, TFactory factory)
        : m_name(name), m_parent(parent), m_factory(factory)
    {
    }

    std::unique_ptr<TObject> CreateAs(const TClass* base) const;

    const char* m_name;
    const TClass* m_parent;
    TFactory m_factory;
};

using TClassList = std::vector<const TClass*>;

/// Opens a class derived from TObject: gives it `Class()`, `ClassType()` and the alias `Inherited`.
#define LUMORA_CLASS(Type, Base)                                                                                       \
public:                                                                                                                \
    using Inherited = Base;                                                                                            \
    static const ::Lumora::TClass* Class()                                                                             \
    {                                                                                                                  \
        static const auto descriptor = ::Lumora::TClass::Describe<Type>(#Type, Inherited::Class());                    \
        return &descriptor;                                                                                            \
    }                                                                                                                  \
    const ::Lumora::TClass* ClassType() const override                                                                 \
    {                                                                                                                  \
        return Class();                                                                                                \
    }                                                                                                                  \
                                                                                                                       \
private:

/// Base of everything that knows its class at run time. A widget derives from its Qt class first, then from this.
class TObject : public TGuardable {
public:
    TObject() = default;
    virtual ~TObject();

    static const TClass* Class();
    virtual const TClass* ClassType() const { return Class(); }
    QString ClassName() const { return ClassType()->Name(); }
    bool InheritsFrom(const TClass* base) const { return ClassType()->InheritsFrom(base); }
};

/// An interface's identity, as text in braces.
using TGUID = std::string_view;

/// Base of the interfaces. Each carries a `static constexpr TGUID IID` and is asked for with dynamic_cast.
class IInterface {
public:
    virtual ~IInterface();
};

/// Whether the object (which may be null) is of the class or implements the interface.
template <typename T, typename Object>
bool Is(const Object* object)
{
    return dynamic_cast<const T*>(object) != nullptr;
}

template <typename Interface>
bool TClass::Supports() const
{
    return CanCreate() && Is<Interface>(CreateAs(this).get());
}

using TNotifyEvent = std::function<void(TObject* sender)>;

class EInvalidCast : public Exception {
public:
    using Exception::Exception;
};

class EClassNotFound : public Exception {
public:
    explicit EClassNotFound(const QString& name);
};

/// @name The general class registry
/// Stored names are looked up ignoring case, and always with the base that the class must have: a class of another
/// kind, or one that cannot be created, counts as not registered.
/// @{
void RegisterClass(const TClass* type);
void UnregisterClass(const TClass* type);
/// Null when there is no such class.
const TClass* GetClass(QStringView name, const TClass* base);
/// Throws EClassNotFound when there is no such class.
const TClass* FindClass(QStringView name, const TClass* base);

/// A new instance of the named class, null when there is none.
template <typename Base>
std::unique_ptr<Base> CreateByName(QStringView name)
{
    const TClass* type = GetClass(name, Base::Class());
    return type ? type->Create<Base>() : nullptr;
}
/// @}

}  // namespace Lumora

#include "Tests/Support/Documents.h"

#include "Chore/Core/SlideShowGlobals.h"
#include "Chore/Document/DummySlideShowObject.h"
#include "Chore/Document/GroupingObjects.h"
#include "Platform/Runtime/Stream.h"

namespace Lumora::Testing {

namespace {

QString NameOf(const TSlideShowObject& object)
{
    const auto* text = dynamic_cast<const IText*>(&object);
    return text ? text->GetText() : "?";
}

template <typename Group>
TSlideShowObjectList* AddGroup(TSlideShowObjectList& list, QChar name)
{
    auto& group = list.AddNew<Group>();
    group.Name = name;
    return &group.CreateCollection();
}

}  // namespace

TRegistration::TRegistration(std::initializer_list<const TClass*> classes) : m_classes(classes)
{
    SlideShowGlobals::SlideShowPlugins->RegisterPluginsAndClasses(m_classes);
}

TRegistration::~TRegistration()
{
    SlideShowGlobals::SlideShowPlugins->UnregisterPlugins(m_classes);
}

void AddObjects(TSlideShowObjectList& list, const QString& outline)
{
    std::vector open{&list};
    for (qsizetype i = 0; i < outline.size(); ++i) {
        const QChar name = outline[i];
        const QString next = outline.mid(i + 1, 1);
        if (name == u')' || name == u']')
            open.pop_back();
        else if (!name.isLetter())
            continue;
        else if (next == "(")
            open.push_back(AddGroup<TContainerSlideShowObject>(*open.back(), name));
        else if (next == "[")
            open.push_back(AddGroup<TParallelSlideShowObject>(*open.back(), name));
        else
            open.back()->AddNew<TDummySlideShowObject>().Text = name;
    }
}

QString Outline(const TSlideShowObjectList& list)
{
    QStringList names;
    for (const TSlideShowObject* object : list) {
        names << NameOf(*object);
        if (const TSlideShowObjectList* children = object->ChildList())
            names.back() += QString(Is<IParallel>(object) ? "[%1]" : "(%1)").arg(Outline(*children));
    }
    return names.join(u' ');
}

TSlideShowObject& Named(const TSlideShowObjectList& list, const QString& name)
{
    TSlideShowObjectRefList all;
    all.AddObjectsFlat(list);
    for (TSlideShowObject* object : all) {
        if (NameOf(*object) == name)
            return *object;
    }
    throw Exception("There is no object " + name);
}

QByteArray SavedBytes(const TSlideShow& show)
{
    TMemoryStream memory;
    Assert(show.SaveToStream(memory), "The show was not saved");
    return memory.Data();
}

TSlideShowLoadResult LoadBytes(TSlideShow& show, const QByteArray& bytes)
{
    TMemoryStream memory(bytes);
    return show.LoadFromStream(memory);
}

}  // namespace Lumora::Testing

/*
 * Builds, prints, searches and randomly edits slide show documents for tests. AddObjects turns a
 * short outline into a tree and Outline turns a tree back into that notation, so a test can state
 * its start and its expected result as strings. The random helpers first flatten the tree, which
 * lets them pick objects at any depth, and EditAtRandom combines them with the show's own undo and
 * update lists.
 */
#include "Tests/Support/Documents.h"

#include "Chore/Core/SlideShowGlobals.h"
#include "Chore/Document/DummySlideShowObject.h"
#include "Chore/Document/GroupingObjects.h"
#include "Platform/Runtime/Random.h"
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

// Withdraws the same list that the constructor registered, so the object has to outlive each use
// of the classes.
TRegistration::~TRegistration()
{
    SlideShowGlobals::SlideShowPlugins->UnregisterPlugins(m_classes);
}

// The stack holds the lists still open, the innermost last. In "G(H(N) N)" the first N goes into
// H, the bracket closes H, and the second N goes into G. An opening bracket must directly follow
// its letter, and brackets must balance, since each closing one pops a list.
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
        // A group whose child list exists but is empty shows as "G()", which tells it from a plain
        // object.
        if (const TSlideShowObjectList* children = object->ChildList())
            names.back() += QString(Is<IParallel>(object) ? "[%1]" : "(%1)").arg(Outline(*children));
    }
    return names.join(u' ');
}

TSlideShowObject& Named(const TSlideShowObjectList& list, const QString& name)
{
    TSlideShowObjectRefList all;
    all.AddObjectsFlat(list);
    // With duplicate names the first in flattened order wins.
    for (TSlideShowObject* object : all) {
        if (NameOf(*object) == name)
            return *object;
    }
    throw Exception("There is no object " + name);
}

QString Names(const TSlideShowObjectList& objects)
{
    QString names;
    // Unlike in Outline, an object without a text makes the cast throw.
    for (const TSlideShowObject* object : objects)
        names += dynamic_cast<const IText&>(*object).GetText();
    return names;
}

TSlideShowObject* RandomObject(const TSlideShowObjectList& list)
{
    TSlideShowObjectRefList all;
    all.AddObjectsFlat(list);
    return all.GetItem(Random(all.Count()));
}

TSlideShowObjectRefList RandomObjects(const TSlideShowObjectList& list, int count)
{
    TSlideShowObjectRefList all;
    all.AddObjectsFlat(list);
    TSlideShowObjectRefList picked;
    // Add returns the index of the new entry, through which the same object is fetched and taken
    // out of the pool, so none is picked twice. Asking for 5 out of 3 objects ends with 3 when the
    // pool is empty.
    while (picked.Count() < count && !all.Empty())
        all.Remove(picked.GetItem(picked.Add(all.GetItem(Random(all.Count())))));
    return picked;
}

void EditAtRandom(TSlideShow& show)
{
    TSlideShowObject* object = RandomObject(show.Objects);
    // Chosen independently of object, so the target may be the object itself or lie inside it.
    // Without a group the top level is used.
    auto* group = dynamic_cast<ICollection*>(RandomObject(show.Objects));
    TSlideShowObjectList& list = group ? group->CreateCollection() : show.Objects;
    // The extra 1 allows the position after the last entry.
    const int index = Random(list.Count() + 1);
    // An empty show can only get an insertion, so the other cases may rely on object.
    switch (object ? Random(6) : 0) {
    case 0: {
        TSlideShowObjectList fresh;
        AddObjects(fresh, Random(2) ? "N" : "G(H(N) N)");
        list.InsertObjects(fresh, index, true, true, true, true);
        break;
    }
    case 1:
    case 2: {
        TSlideShowObjectRefList moved{object};
        list.MoveListTo(moved, index, true, true);
        break;
    }
    case 3:
        // Both records are made while the object still has its place in the tree; only then is it
        // removed.
        show.UpdateList.Add(nullptr, *object, utDeleted);
        show.UndoList.Record({}, utDeleted, [&] { show.UndoList.AddUndo(*object, true); });
        object->Owner()->Remove(object);
        break;
    case 4: show.UndoList.ExecuteUndoStep(); break;
    default: show.UpdateList.Add(nullptr, *object, Random(4) ? utExpanded : utCollapsed);
    }
}

QByteArray SavedBytes(const TSlideShow& show)
{
    TMemoryStream memory;
    Assert(show.SaveToStream(memory), "The show was not saved");
    return memory.Data();
}

// Hands the load result to the caller unchecked, while SavedBytes asserts success.
TSlideShowLoadResult LoadBytes(TSlideShow& show, const QByteArray& bytes)
{
    TMemoryStream memory(bytes);
    return show.LoadFromStream(memory);
}

}  // namespace Lumora::Testing

/*
 * Runs edits, lookups and copies on object trees and compares the results as outlines, where "G(B
 * C)" is a group G holding B and C. Owning lists keep the owner and index of their entries in
 * step, while reference lists point at objects that belong elsewhere. Paths are zero-based index
 * sequences from the top list downwards and tie navigation, lookup and insertion together. The
 * last tests cover objects on their own: clones, objects taken out of a document, child lists,
 * captions and glyphs.
 */
#include "Chore/Document/DummySlideShowObject.h"
#include "Chore/Document/GroupingObjects.h"
#include "Media/SlideShowImageLists.h"
#include "Tests/Support/Documents.h"
#include "Tests/Support/Testing.h"

namespace Lumora::Testing {
namespace {

// The object must not be null and must implement IText; the reference cast throws std::bad_cast
// otherwise.
QString NameOf(const TSlideShowObject* object)
{
    return dynamic_cast<const IText&>(*object).GetText();
}

std::unique_ptr<TSlideShowObject> Placeholder(const QString& name)
{
    auto object = std::make_unique<TDummySlideShowObject>();
    object->Text = name;
    return object;
}

TEST(ObjectList, EveryEditKeepsOwnerAndIndex)
{
    using TList = TSlideShowObjectList;
    // Compares b with a, so the greater name comes first.
    const auto descending = [](auto* a, auto* b) { return NameOf(b).compare(NameOf(a)); };
    // Each edit starts from a fresh "A G(B C) D". Remove returns the index the object had, and
    // Take yields null for B because B sits in G's list, not in this one. SetItem at 3, one past
    // the last entry, changes nothing. Sort reorders G's children only when its second argument is
    // true. Assign reads from a child list inside the very list it replaces, so B and C must
    // survive the loss of G.
    const std::pair<std::function<void(TList&)>, const char*> cases[] = {
        {[](TList& list) { list.Insert(1, Placeholder("X")); }, "A X G(B C) D"},
        {[](TList& list) { list.Delete(0); }, "G(B C) D"},
        {[](TList& list) { EXPECT_EQ(list.Remove(list.GetItem(1)), 1); }, "A D"},
        {[](TList& list) { EXPECT_EQ(list.Take(&Named(list, "B")), nullptr); }, "A G(B C) D"},
        {[](TList& list) { list.Add(list.TakeAt(0)); }, "G(B C) D A"},
        {[](TList& list) { list.Move(2, 0); }, "D A G(B C)"},
        {[](TList& list) { list.ExchangeObjects(*list.GetItem(1), Placeholder("X")); }, "A X D"},
        {[](TList& list) { list.SetItem(3, Placeholder("X")); }, "A G(B C) D"},
        {[&](TList& list) { list.Sort(descending); }, "G(B C) D A"},
        {[&](TList& list) { list.Sort(descending, true); }, "G(C B) D A"},
        {[](TList& list) { list.Assign(*list.GetItem(1)->ChildList()); }, "B C"},
        {[](TList& list) {
             // Index 9 lies beyond G's two children, so X is appended as the third.
             list.InsertAtPath(Placeholder("X"), {1, 9});
         },
         "A G(B C X) D"},
        {[](TList& list) {
             // A has no child list to descend into, so the insertion fails and the tree stays as
             // it was.
             EXPECT_FALSE(list.InsertAtPath(Placeholder("X"), {0, 0}));
         },
         "A G(B C) D"},
    };
    for (const auto& [edit, expected] : cases) {
        TList list;
        AddObjects(list, "A G(B C) D");
        edit(list);
        EXPECT_EQ(Outline(list), expected);
        // Position, stored index and owner must agree after an edit, whether or not it changed the
        // list.
        for (int i = 0; i < list.Count(); ++i) {
            EXPECT_EQ(list.GetItem(i)->Index(), i) << expected;
            EXPECT_EQ(list.GetItem(i)->Owner(), &list) << expected;
        }
    }
}

TEST(ObjectList, NumberingCanBeDeferred)
{
    TSlideShow show;
    AddObjects(show.Objects, "G(A B C)");
    TSlideShowObjectList& list = *show.Objects.First()->ChildList();
    // With Numbering off, deleting A leaves C's stored index at 2 although C now stands at 1.
    // IndexOf still gives the true position, and ReNumerize on the document reaches this nested
    // list and sets C to 1.
    list.Numbering = false;
    list.Delete(0);
    EXPECT_EQ(list.Last()->Index(), 2);
    EXPECT_EQ(list.IndexOf(list.First()), 0);
    show.ReNumerize();
    EXPECT_EQ(list.Last()->Index(), 1);
}

TEST(ObjectList, ReferencesLeaveTheirObjectsAlone)
{
    TSlideShowObjectList tree;
    AddObjects(tree, "A G(B C)");
    TSlideShowObjectRefList flat;
    // Nested objects are added after their group in pre-order, so B and C show up twice in the
    // outline: inside G and as entries of their own.
    flat.AddObjectsFlat(tree);
    EXPECT_EQ(Outline(flat), "A G(B C) B C");
    // Drops the reference to A and not A itself. C keeps the path "2.2", which is one-based; had A
    // left the tree, it would be "1.2".
    flat.Delete(0);
    EXPECT_EQ(Named(tree, "C").PathString(), "2.2");

    TSlideShowObjectList copy;
    // Assigning from a reference list makes the target a reference list too, so both hold the same
    // pointers and neither deletes them.
    copy.Assign(flat);
    EXPECT_FALSE(copy.OwnsObjects());
    EXPECT_EQ(copy.Items(), flat.Items());

    // Ownership must match the list: a reference list takes no owned object, and an owning list
    // takes no bare pointer.
    EXPECT_THROW(flat.Add(Placeholder("X")), EAssertionFailed);
    EXPECT_THROW(tree.Add(tree.First()), EAssertionFailed);
    // A negative index throws, whereas an index past the end gives null.
    EXPECT_THROW(tree.GetItem(-1), EListError);
    EXPECT_EQ(tree.GetItem(2), nullptr);
}

TEST(ObjectList, NavigatesInPreOrder)
{
    TSlideShow show;
    AddObjects(show.Objects, "A G(B H(C) E()) D");
    QString forward;
    QString backward;
    // Null asks for the first object and comes back after the last one, which ends the loop. The
    // backward loop below uses null the same way from the other end.
    for (const TSlideShowObject* object = nullptr; (object = show.GetNextSlideShowObject(object));) {
        forward += NameOf(object);
        EXPECT_EQ(show.Objects.FindSlideShowObject(object->Path()), object);
    }
    for (const TSlideShowObject* object = nullptr; (object = show.GetPrevSlideShowObject(object));)
        backward.prepend(NameOf(object));
    EXPECT_EQ(forward, "AGBHCED");
    EXPECT_EQ(backward, forward);
    EXPECT_EQ(show.GetTotalCount(), 7);

    const TSlideShowObject& c = Named(show.Objects, "C");
    // The index path {1, 1, 0} is printed one-based, while Level counts from zero at the top list.
    EXPECT_EQ(c.PathString(), "2.2.1");
    EXPECT_EQ(c.Level(), 2);
    EXPECT_TRUE(c.IsChild(&Named(show.Objects, "G")));
    EXPECT_FALSE(Named(show.Objects, "G").IsChild(&c));
    // In turn: no index, past the three top entries, negative, below A which has no children, and
    // below E whose child list is empty.
    for (const TPath& nowhere : {TPath{}, TPath{3}, TPath{-1}, TPath{0, 0}, TPath{1, 2, 0}})
        EXPECT_EQ(show.Objects.FindSlideShowObject(nowhere), nullptr);
}

TEST(Object, CopiesAndTakenObjectsOutliveTheirDocument)
{
    auto show = std::make_unique<TSlideShow>();
    AddObjects(show->Objects, "A P[B C]");
    const auto clone = show->Objects.Last()->Clone();
    const auto taken = show->Objects.TakeAt(0);
    // The reference list lets Outline print the clone without taking it from its unique_ptr.
    EXPECT_EQ(Outline(TSlideShowObjectRefList{clone.get()}), "P[B C]");
    // The clone is in no list of the document but still finds it, and its copied children have the
    // clone as parent.
    EXPECT_EQ(clone->FindOwnerSlideShow(), show.get());
    EXPECT_EQ(clone->ChildList()->First()->GetParent(), clone.get());

    show.reset();
    // A change would normally be reported to the document, so both objects must have let go of it
    // before it was destroyed.
    taken->SetEnabled(false);
    clone->ChildList()->First()->SetEnabled(false);
    EXPECT_EQ(taken->Owner(), nullptr);
    EXPECT_EQ(clone->FindOwnerSlideShow(), nullptr);
}

/// Like a collage: it holds children, but copies them only when asked to.
class TShallowGroup : public TSlideShowObject, public ICollection {
    LUMORA_CLASS(TShallowGroup, TSlideShowObject)
public:
    // Null until CreateCollection has run, which is how "no child list" differs from an empty one.
    TSlideShowObjectList* Collection() const override { return m_children.get(); }
    TSlideShowObjectList& CreateCollection() override
    {
        // A repeated call returns the existing list, so children already added are kept.
        if (!m_children)
            m_children = std::make_unique<TSlideShowObjectList>(this);
        return *m_children;
    }

private:
    std::unique_ptr<TSlideShowObjectList> m_children;
};

TEST(Object, AssignWithChildrenCopiesOrEmptiesTheChildList)
{
    TShallowGroup group;
    AddObjects(group.CreateCollection(), "A G(B)");
    // Clone leaves the child list out, CloneWithChildren copies it. Assigning from a group without
    // a list empties the copy's list but does not remove it, hence the dereference below is valid.
    EXPECT_EQ(group.Clone()->ChildList(), nullptr);
    const auto copy = group.CloneWithChildren();
    EXPECT_EQ(Outline(*copy->ChildList()), "A G(B)");
    copy->AssignWithChildren(TShallowGroup());
    EXPECT_TRUE(copy->ChildList()->Empty());
}

TEST(Object, CaptionsAndGlyphs)
{
    TContainerSlideShowObject chapter;
    EXPECT_EQ(chapter.ObjectCaption(), "Kapitel");
    chapter.SetName("Urlaub");
    EXPECT_EQ(chapter.ObjectDescription(), "Kapitel: Urlaub");
    EXPECT_GT(chapter.ObjectGlyph()->Width(), chapter.ObjectGlyphSmall()->Width());

    const int index = chapter.ObjectSmallImageIndex();
    // Counted after the first index lookup, so a glyph added by that lookup is included. A second
    // chapter must then share the index instead of adding another image.
    const int count = SlideShowImageLists::SlideShowPluginImagesSmall().Count();
    EXPECT_GE(index, 0);
    EXPECT_EQ(TContainerSlideShowObject().ObjectSmallImageIndex(), index);
    EXPECT_EQ(SlideShowImageLists::SlideShowPluginImagesSmall().Count(), count);

    // A class without caption and glyph falls back to a general text and to image index -1.
    EXPECT_EQ(TShallowGroup().ObjectCaption(), "ohne Namen");
    EXPECT_EQ(TShallowGroup().ObjectImageIndex(), -1);
}

}  // namespace
}  // namespace Lumora::Testing

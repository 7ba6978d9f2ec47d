#pragma once

#include "Chore/Document/SlideShowObject.h"

namespace Lumora {

/// An ordered list of objects, of one of two kinds.
///
/// An owning list is a level of the tree: objects enter it as unique_ptr, and it keeps their Owner(), Index() and
/// OnChange up to date. A non-owning list (see TSlideShowObjectRefList) takes plain pointers and never touches its
/// objects. Handing either the other kind of pointer is an assertion failure.
class TSlideShowObjectList : public TObject {
    LUMORA_CLASS(TSlideShowObjectList, TObject)
public:
    /// Negative when a comes first, 0 when it makes no difference.
    using TCompare = std::function<int(TSlideShowObject* a, TSlideShowObject* b)>;

    /// As the index of an editing operation: behind the last object.
    static constexpr int AtEnd = -1;

    /// While off, edits leave the Index() of the other objects as it is.
    bool Numbering = true;
    /// Where the player's look-ahead stands in this list.
    int PlayPosition = 0;
    /// For a child list made only to receive an edit: until that is recorded, and again once it is undone, the empty
    /// list is stored as none.
    bool Provisional = false;

    /// The owner is the document for the root list and the group for a child list.
    explicit TSlideShowObjectList(TObject* owner = nullptr, bool ownsObjects = true);
    ~TSlideShowObjectList() override;

    bool OwnsObjects() const { return m_ownsObjects; }
    TObject* Owner() const { return m_owner; }
    void SetOwner(TObject* owner);
    TSlideShow* FindOwnerSlideShow() const;

    /// @name Access
    /// @{
    int Count() const { return int(m_items.size()); }
    bool Empty() const { return m_items.empty(); }
    bool ValidIndex(int index) const { return index >= 0 && index < Count(); }
    /// Null beyond the end; a negative index throws EListError.
    TSlideShowObject* GetItem(int index) const;
    /// -1 when the object is not in the list.
    int IndexOf(const TSlideShowObject* object) const;
    TSlideShowObject* First() const { return Empty() ? nullptr : m_items.front(); }
    TSlideShowObject* Last() const { return Empty() ? nullptr : m_items.back(); }
    /// To be copied for a loop that changes the list.
    const std::vector<TSlideShowObject*>& Items() const { return m_items; }
    auto begin() const { return m_items.begin(); }
    auto end() const { return m_items.end(); }
    /// @}

    /// @name Filling an owning list
    /// @{

    /// Returns the new index.
    int Add(std::unique_ptr<TSlideShowObject> object);
    /// Appends a new object of the class.
    template <typename T>
    T& AddNew()
    {
        return static_cast<T&>(*GetItem(Add(std::make_unique<T>())));
    }
    void Insert(int index, std::unique_ptr<TSlideShowObject> object);
    /// Destroys the object that it replaces. Changes nothing beyond the end.
    void SetItem(int index, std::unique_ptr<TSlideShowObject> object);
    void ExchangeObjects(TSlideShowObject& old, std::unique_ptr<TSlideShowObject> replacement);
    /// Creates child lists on the way; a last index beyond the end appends. On failure the caller keeps the object.
    bool InsertAtPath(std::unique_ptr<TSlideShowObject>&& object, const TPath& path);
    /// @}

    /// @name Filling a non-owning list
    /// @{
    int Add(TSlideShowObject* object);
    void Insert(int index, TSlideShowObject* object);
    void SetItem(int index, TSlideShowObject* object);
    /// Appends the objects and everything below them, in pre-order.
    void AddObjectsFlat(const TSlideShowObjectList& objects);
    /// @}

    /// @name Removing and reordering
    /// An owning list destroys what it deletes, removes or clears.
    /// @{
    void Delete(int index);
    /// The object's former index; -1 when it was not in the list.
    int Remove(const TSlideShowObject* object);
    void Clear();
    /// Hands an object of an owning list to the caller. It keeps its Owner() until another list receives it.
    std::unique_ptr<TSlideShowObject> TakeAt(int index);
    /// Null when the object is not in the list.
    std::unique_ptr<TSlideShowObject> Take(const TSlideShowObject* object);
    void Move(int curIndex, int newIndex);
    /// Equal objects keep their order.
    void Sort(const TCompare& compare, bool recursive = false);
    /// @}

    /// Becomes a list of the source's kind, with copies of its objects or with the same references.
    void Assign(const TSlideShowObjectList& source);

    /// @name What an owning list does for the objects it receives
    /// @{
    void PrepareObject(TSlideShowObject& object);
    void PrepareAllObjects();
    void Numerize(int from = 0);
    /// @}

    /// @name The tree below the list
    /// Pre-order is the order of storing and of playing. Null stands before the first and behind the last object.
    /// @{
    int GetTotalCount() const;
    /// The milliseconds that the enabled objects take one after another.
    int GetTotalLength() const;
    TSlideShowObject* LastRecursive() const;
    TSlideShowObject* GetNextSlideShowObject(const TSlideShowObject* object) const;
    TSlideShowObject* GetPrevSlideShowObject(const TSlideShowObject* object) const;
    TSlideShowObject* GetNextSibling(const TSlideShowObject* object) const;
    /// Null when the path leads nowhere.
    TSlideShowObject* FindSlideShowObject(const TPath& path) const;
    /// @}

    /// @name Editing
    /// Inside a document these can queue update records and record an undo step; ownUndoStep says that the caller
    /// has not opened one. They fire nothing: the caller ends with TSlideShow::CallOnModified().
    /// @{

    /// Moves objects from their lists to the place before index, in the order given. The ancestors of this list stay
    /// where they are and are removed from objects. False, with no undo step, when nothing would change place or
    /// when the tree would nest deeper than a document can store.
    bool MoveListTo(TSlideShowObjectList& objects, int index, bool withUpdates, bool withUndo);
    /// Without clone the objects themselves pass into this list's ownership and leave the owning list that holds
    /// them; an object that no such list holds is an assertion failure. False, changing nothing, when the tree would
    /// nest deeper than a document can store.
    bool InsertObjects(const TSlideShowObjectList& objects, int index, bool clone, bool withUpdates, bool withUndo,
                       bool ownUndoStep);
    /// Objects that no list holds pass into this list's ownership. On failure the caller keeps them.
    bool InsertObjects(std::vector<std::unique_ptr<TSlideShowObject>>&& objects, int index, bool withUpdates,
                       bool withUndo, bool ownUndoStep);
    void SaveToClipBoard() const;
    /// One undo step. A clipboard without objects is no failure; damaged objects are, and so are objects that would
    /// nest deeper than a document can store. Data that is no chunked stream throws EQBFError.
    bool InsertFromClipBoard(int index, bool withUpdates);
    bool AddFromClipBoard(bool withUpdates) { return InsertFromClipBoard(AtEnd, withUpdates); }
    /// @}

    /// @name The list as an object block (see ObjectStream.h)
    /// @{
    bool SaveToStream(TQBFStreamWinTypes& stream) const;
    bool SaveToStream(TStream& stream) const;
    bool SaveToFile(const QString& fileName) const;
    /// Inserts a block's objects at index, at most maxCount of them (-1: all) with their children. length is the
    /// payload size of a block chunk whose header the caller has read, else 0; chunkCount grows by the chunks behind
    /// it that were consumed. Returns the number of objects kept, or a negative value when the block is damaged. A
    /// whole block that would nest deeper than a document can store, counted from this list, is not read: -1.
    int LoadFromStream(TQBFStreamWinTypes& stream, int length, int index, bool withUpdates, bool withUndo,
                       bool ownUndoStep, int& chunkCount, int maxCount);
    int LoadFromStream(TStream& stream, int length, int index, bool withUpdates, bool withUndo, bool ownUndoStep,
                       int& chunkCount, int maxCount);
    /// Appends the objects of a file written by SaveToFile, or of a document.
    bool LoadFromFile(const QString& fileName);
    /// @}

private:
    void AssertOwning(bool owning) const;
    void Prepare(TSlideShowObject& object, bool inDocument);
    TSlideShowObject* Extract(int index);

    std::vector<TSlideShowObject*> m_items;
    TGuardedPtr<TObject> m_owner;
    bool m_ownsObjects;
};

/// A non-owning list as a value: a selection, or the objects that the player works on.
class TSlideShowObjectRefList : public TSlideShowObjectList {
public:
    TSlideShowObjectRefList() : TSlideShowObjectList(nullptr, false) {}
    TSlideShowObjectRefList(std::initializer_list<TSlideShowObject*> objects);
    explicit TSlideShowObjectRefList(const std::vector<TSlideShowObject*>& objects);
    TSlideShowObjectRefList(const TSlideShowObjectRefList& other) : TSlideShowObjectRefList(other.Items()) {}
    TSlideShowObjectRefList& operator=(const TSlideShowObjectRefList& other);
};

}  // namespace Lumora

/*
 * Saves and loads trees of slide show objects as a flat run of chunks. A block is a chunk holding
 * just a count, followed by that many object chunks, each followed directly by the block of its
 * children if it has one. WriteBlock produces this order and TBlockReader rebuilds the tree from
 * it, so the two must change together. ReadObjectChunks takes the reader through a whole file,
 * while LoadFromStream inserts one block into an existing list, with updates and undo. Reading
 * keeps what it can of damaged data and then reports the damage.
 */
#include "Chore/Document/ObjectStream.h"

#include "Chore/Core/SlideShowGlobals.h"
#include "Chore/Document/SlideShow.h"

#include <algorithm>
#include <exception>
#include <utility>

namespace Lumora {

namespace {

constexpr int NoLimit = -1;

// The class name comes first in an object's data, as SaveSlideShowObjectToQBFStream writes it.
// Null when no class is found for it.
std::unique_ptr<TSlideShowObject> CreateStoredObject(TQBFStreamWinTypes& stream)
{
    const TClass* type = FindSlideShowObjectClass(stream.ReadString());
    return type ? type->Create<TSlideShowObject>() : nullptr;
}

// Two objects A and B, where A has a child A1, give the chunks list 2, A, list 1, A1, B. The first
// failure ends the writing and leaves in the stream what was written before it.
bool WriteBlock(const TSlideShowObjectList& list, TQBFStreamWinTypes& stream, int depth)
{
    if (depth > MaxObjectNesting)
        return false;
    stream.WriteChunk(ObjectListChunkId, [&] { stream.WriteInteger(list.Count()); });
    return std::ranges::all_of(list, [&](const TSlideShowObject* object) {
        const TSlideShowObjectList* children = object->ChildList();
        return SaveSlideShowObjectChunk(*object, stream)
               && (!IsStored(children) || WriteBlock(*children, stream, depth + 1));
    });
}

/// Reads an object block with all the blocks below it. Throws when the damage leaves no way to go on.
class TBlockReader {
public:
    /// Where the objects of one block go. Without a list the block is skipped.
    struct TTarget {
        TSlideShowObjectList* List = nullptr;
        int Index = TSlideShowObjectList::AtEnd;
        // Bounds the objects of this block alone; the blocks of their children get targets without
        // a limit.
        int MaxCount = NoLimit;
    };

    TUpdateList* Updates = nullptr;
    TSlideShowUndoList* Undo = nullptr;
    /// Blocks below the first one that lie deeper are damage.
    int DepthLimit = MaxObjectNesting;
    // Leaves out the first block's own chunk, which the caller has read itself.
    int ChunksConsumed = 0;
    int ObjectsKept = 0;
    int DeepestBlock = 0;

    explicit TBlockReader(TQBFStreamWinTypes& stream) : m_stream(stream) {}

    /// The stream stands at the payload of the block's chunk, which ends at chunkEnd.
    void ReadBlock(Int64 chunkEnd, TTarget target, TStoredObjects& stored, int depth = 0)
    {
        // The chunk holds only the count, and the objects follow behind its end. A count that was
        // read from beyond that end is damage.
        int remaining = m_stream.ReadCount(TQBFChunkHeader::StoredSize);
        if (depth > DepthLimit || m_stream.GetStreamPosition() > chunkEnd)
            TQBFStream::Error(qbfReadError);
        DeepestBlock = std::max(DeepestBlock, depth);
        m_stream.Seek(chunkEnd);

        bool afterRecord = false;
        // Once the count is used up, one more header is read, since the last record may still have
        // children. In the example at WriteBlock, the block of A1 ends when the header of B turns
        // up; the stream goes back so that the outer block reads B.
        while (remaining > 0 || (afterRecord && !m_stream.Eof())) {
            const TQBFChunkHeader chunk = m_stream.ReadChunkHeader();
            if (remaining == 0 && chunk.Id != ObjectListChunkId) {
                m_stream.Seek(chunk.Start);
                return;
            }
            ++ChunksConsumed;
            if (chunk.Id == ObjectChunkId) {
                // A record that gave no object still takes its place, so that paths into stored
                // match the order in the stream.
                stored.Children.push_back({ReadRecord(chunk, target), {}});
                --remaining;
                afterRecord = true;
            } else if (chunk.Id == ObjectListChunkId) {
                TStoredObjects nobody;
                // Only a block directly after a record belongs to it. Any other goes to nobody,
                // whose null object makes ChildListOf return null, so that its objects are
                // skipped.
                TStoredObjects& parent = std::exchange(afterRecord, false) ? stored.Children.back() : nobody;
                ReadBlock(chunk.End(), {ChildListOf(parent.Object)}, parent, depth + 1);
            } else {
                m_stream.Seek(chunk.End());
            }
        }
    }

private:
    // Null when the record is not wanted or its class cannot be read or found; its children are
    // then skipped too. Keep moves the target on for the next record, hence the reference.
    TSlideShowObject* ReadRecord(const TQBFChunkHeader& chunk, TTarget& target)
    {
        const bool wanted = target.List && (target.MaxCount == NoLimit || target.MaxCount > 0);
        std::unique_ptr<TSlideShowObject> object;
        // A record that cannot be read costs that record alone, and an object that could not read its data is kept;
        // whether that was damage, the stream knows.
        Succeeds([&] {
            m_stream.ReadChunk(chunk, [&] {
                object = wanted ? CreateStoredObject(m_stream) : nullptr;
                if (object)
                    Succeeds([&] { return object->LoadFromQBFStream(m_stream); });
            });
        });
        return object ? &Keep(std::move(object), target) : nullptr;
    }

    TSlideShowObject& Keep(std::unique_ptr<TSlideShowObject> object, TTarget& target)
    {
        TSlideShowObject& kept = *object;
        const bool append = target.Index == TSlideShowObjectList::AtEnd;
        // Records keep their order: with Index 3 they go to 3, 4 and 5, while AtEnd stays as it is
        // and appends each time.
        target.List->Insert(append ? target.List->Count() : target.Index, std::move(object));
        if (!append)
            ++target.Index;
        if (target.MaxCount != NoLimit)
            --target.MaxCount;
        ++ObjectsKept;
        if (Undo)
            Undo->AddUndo(kept, false);
        if (Updates)
            Updates->Add(nullptr, kept, utInserted);
        return kept;
    }

    TSlideShowObjectList* ChildListOf(TSlideShowObject* object) const
    {
        auto* group = dynamic_cast<ICollection*>(object);
        if (!group)
            return nullptr;
        // Tested before CreateCollection, after which the group would no longer show that it had
        // no list.
        if (!group->Collection() && Updates)
            Updates->Add(nullptr, *object, utModified, {uimChildCountChanged});
        return &group->CreateCollection();
    }

    TQBFStreamWinTypes& m_stream;
};

}  // namespace

// A plain stream is taken to hold data of the current version, which matters to loaders that
// branch on FileFormatVersion.
TObjectStream::TObjectStream(TStream& stream, TStreamStatus status) : TQBFStreamWinTypes(stream, status)
{
    Header = {.Format = SlideShowFileFormat, .FileFormatVersion = SlideShowFileFormatVersion};
}

TObjectStream::TObjectStream(const QString& fileName)
    : TQBFStreamWinTypes(OpenFile(fileName, ssStreamCreate), ssStreamCreate)
{
    Header = {.Format = SlideShowFileFormat, .FileFormatVersion = SlideShowFileFormatVersion};
}

// A list that is empty but not provisional is stored, as a block with the count 0.
bool IsStored(const TSlideShowObjectList* childList)
{
    return childList && !(childList->Provisional && childList->Empty());
}

// Gives 0 for a list that no object owns and 1 for the children of an object at level 0.
int NestingDepth(const TSlideShowObjectList& list)
{
    const auto* group = dynamic_cast<const TSlideShowObject*>(list.Owner());
    return group ? group->Level() + 1 : 0;
}

// The depth is that of the block the object lies in. At MaxObjectNesting an object fits only
// without a stored child list, as even an empty one needs a block one deeper, which WriteBlock
// refuses.
bool FitsNesting(const TSlideShowObject& object, int depth)
{
    const TSlideShowObjectList* children = object.ChildList();
    if (depth > MaxObjectNesting)
        return false;
    return !IsStored(children)
           || (depth < MaxObjectNesting && std::ranges::all_of(*children, [depth](const TSlideShowObject* child) {
                   return FitsNesting(*child, depth + 1);
               }));
}

const TClass* FindSlideShowObjectClass(QStringView name)
{
    // A plug-in's class comes first, but one that cannot be created gives way to what GetClass
    // finds.
    const TClass* type = SlideShowGlobals::SlideShowPlugins->FindClass(name, TSlideShowObject::Class());
    return type && type->CanCreate() ? type : GetClass(name, TSlideShowObject::Class());
}

// An object whose data fails to load is still returned. Null means that its class was not found; a
// failure to read the name is passed on to the caller.
std::unique_ptr<TSlideShowObject> LoadSlideShowObjectFromQBFStream(TQBFStreamWinTypes& stream)
{
    auto object = CreateStoredObject(stream);
    if (object)
        Succeeds([&] { return object->LoadFromQBFStream(stream); });
    return object;
}

// Expects the stream at the chunk's payload, with the header already read.
std::unique_ptr<TSlideShowObject> LoadSlideShowObjectChunk(TQBFStreamWinTypes& stream)
{
    return LoadSlideShowObjectFromQBFStream(stream);
}

std::unique_ptr<TSlideShowObject> LoadSlideShowObjectFromStream(TStream& stream)
{
    TObjectStream data(stream, ssSimpleStream);
    return LoadSlideShowObjectFromQBFStream(data);
}

bool SaveSlideShowObjectToQBFStream(const TSlideShowObject& object, TQBFStreamWinTypes& stream)
{
    return Succeeds([&] {
        stream.WriteString(object.ClassName());
        return object.SaveToQBFStream(stream);
    });
}

bool SaveSlideShowObjectChunk(const TSlideShowObject& object, TQBFStreamWinTypes& stream)
{
    return Succeeds([&] {
        return stream.WriteChunk(ObjectChunkId, [&] { return SaveSlideShowObjectToQBFStream(object, stream); });
    });
}

bool SaveSlideShowObjectToStream(const TSlideShowObject& object, TStream& stream)
{
    TObjectStream data(stream, ssSimpleStream);
    return SaveSlideShowObjectToQBFStream(object, data);
}

// An empty path gives this node's own object, and {1, 0} the first child of the second one stored.
// Null also stands for a record that gave no object.
TSlideShowObject* TStoredObjects::Find(const TPath& storedPath) const
{
    const TStoredObjects* node = this;
    for (const int index : storedPath) {
        if (index < 0 || index >= std::ssize(node->Children))
            return nullptr;
        node = &node->Children[index];
    }
    return node->Object;
}

bool ReadObjectChunks(TQBFStreamWinTypes& stream, TSlideShowObjectList& list, const TOtherChunkReader& reader)
{
    TStoredObjects stored;
    return ReadObjectChunks(stream, list, stored, reader);
}

bool ReadObjectChunks(TQBFStreamWinTypes& stream, TSlideShowObjectList& list, TStoredObjects& stored,
                      const TOtherChunkReader& reader, TBlocks blocksMode)
{
    TBlockReader blocks(stream);
    bool found = false;
    bool strayRecords = false;
    std::exception_ptr firstFailure;
    // ChunkCount takes in the chunks inside blocks too. Of the five in the example at WriteBlock,
    // count covers the first and ReadBlock consumes four, so 1 + 4 ends the loop.
    for (int count = 0; count + blocks.ChunksConsumed < stream.Header.ChunkCount; ++count) {
        const TQBFChunkHeader chunk = stream.ReadChunkHeader();
        if (chunk.Id == ObjectListChunkId) {
            if (blocksMode == TBlocks::EachReplaces) {
                list.Clear();
                // The entries point at objects of the list, so both are emptied together.
                // Otherwise both grow: after a block of two objects, the first of the next block
                // has the index 2.
                stored = {};
            }
            // Not guarded like the chunks below: an exception from here ends the reading at once.
            blocks.ReadBlock(chunk.End(), {&list}, stored);
            found = true;
            continue;
        }
        strayRecords |= chunk.Id == ObjectChunkId;
        // A chunk that cannot be read costs that chunk alone.
        try {
            // The reader sees only the objects stored so far, so a chunk that looks them up must
            // come after their block.
            stream.ReadChunk(chunk, [&] {
                if (reader)
                    reader(chunk, stored);
            });
        } catch (...) {
            if (!firstFailure)
                firstFailure = std::current_exception();
        }
    }
    // Raised only now, so that one bad chunk does not keep the later ones from being read.
    if (firstFailure)
        std::rethrow_exception(firstFailure);
    // A count that is too low, in a block or in the header, would lose chunks unnoticed.
    if (stream.Damaged() || strayRecords || !stream.Eof())
        TQBFStream::Error(qbfReadError);
    return found;
}

bool SaveObjectFile(const QString& fileName, const std::function<bool(TQBFStreamWinTypes&)>& work)
{
    return Succeeds([&] {
        TObjectStream file(fileName);
        if (!work(file))
            return false;
        // Closed before the result is given, so that a failure in closing makes it false.
        file.Close();
        return true;
    });
}

bool LoadObjectFile(const QString& fileName, const std::function<bool(TQBFStreamWinTypes&)>& work)
{
    return Succeeds([&] {
        TQBFFileWinTypes file(fileName, ssStreamOpenRead);
        if (file.Header.Format != SlideShowFileFormat
            || file.Header.FileFormatVersion < OldestSlideShowFileFormatVersion)
            return false;
        return work(file);
    });
}

bool TSlideShowObjectList::SaveToStream(TQBFStreamWinTypes& stream) const
{
    return Succeeds([&] { return WriteBlock(*this, stream, 0); });
}

bool TSlideShowObjectList::SaveToStream(TStream& stream) const
{
    TObjectStream data(stream, ssSimpleStream);
    return SaveToStream(data);
}

bool TSlideShowObjectList::SaveToFile(const QString& fileName) const
{
    return SaveObjectFile(fileName, [this](TQBFStreamWinTypes& file) { return SaveToStream(file); });
}

namespace {

/// Reads the block at the stream's position; length as for LoadFromStream.
void ReadListBlock(TBlockReader& reader, TQBFStreamWinTypes& stream, int length, TBlockReader::TTarget target)
{
    Int64 chunkEnd = stream.GetStreamPosition() + length;
    if (length == 0) {
        const TQBFChunkHeader chunk = stream.ReadChunkHeader();
        if (chunk.Id != ObjectListChunkId) {
            // Put back for the caller: a chunk of another kind is no failure and leaves the list
            // as it was.
            stream.Seek(chunk.Start);
            return;
        }
        chunkEnd = chunk.End();
    }
    TStoredObjects stored;
    reader.ReadBlock(chunkEnd, target, stored);
}

/// Whether a whole block nests deeper than the limit. Damaged data says no, so that what it holds is read.
bool NestsDeeper(TQBFStreamWinTypes& stream, int length, int limit)
{
    // A trial run: without a list in the target, objects are passed over and not created. The
    // stream then goes back so that the block can be read in earnest.
    const Int64 start = stream.GetStreamPosition();
    TBlockReader probe(stream);
    const bool whole = Succeeds([&] { ReadListBlock(probe, stream, length, {}); }) && !stream.Damaged();
    stream.Seek(start);
    return whole && probe.DeepestBlock > limit;
}

}  // namespace

int TSlideShowObjectList::LoadFromStream(TQBFStreamWinTypes& stream, int length, int index, bool withUpdates,
                                         bool withUndo, bool ownUndoStep, int& chunkCount, int maxCount)
{
    // Counted from this list, so that what is read here can be stored with the document. Objects that would lie
    // too deep are refused together.
    const int depthLimit = MaxObjectNesting - NestingDepth(*this);
    // Were MaxObjectNesting 8 and this list at depth 6, the limit would be 2, and a whole block
    // reaching depth 3 would be refused before anything is inserted. At depth 0 the reader's own
    // limit is the same, so no trial run is needed.
    if (depthLimit < 0 || (depthLimit < MaxObjectNesting && NestsDeeper(stream, length, depthLimit)))
        return -1;

    TSlideShow* show = FindOwnerSlideShow();
    TBlockReader reader(stream);
    reader.Updates = show && withUpdates ? &show->UpdateList : nullptr;
    reader.Undo = show && withUndo ? &show->UndoList : nullptr;
    reader.DepthLimit = depthLimit;
    TSlideShowUndoList* ownStep = ownUndoStep ? reader.Undo : nullptr;
    if (ownStep)
        ownStep->BeginUndo({}, utInserted);

    const bool complete = Succeeds([&] { ReadListBlock(reader, stream, length, {this, index, maxCount}); });
    chunkCount += reader.ChunksConsumed;

    // A step with objects in it is kept even if reading failed later, so that they can be undone;
    // an empty one is cancelled.
    if (ownStep && reader.ObjectsKept > 0)
        ownStep->EndUndo();
    else if (ownStep)
        ownStep->CancelUndo();
    // Three objects kept from damaged data give -3 and none gives -1, so the sign alone tells of
    // failure. 0 means that nothing was kept and nothing was wrong.
    return complete && !stream.Damaged() ? reader.ObjectsKept : -std::max(reader.ObjectsKept, 1);
}

int TSlideShowObjectList::LoadFromStream(TStream& stream, int length, int index, bool withUpdates, bool withUndo,
                                         bool ownUndoStep, int& chunkCount, int maxCount)
{
    TObjectStream data(stream, ssSimpleStream);
    return LoadFromStream(data, length, index, withUpdates, withUndo, ownUndoStep, chunkCount, maxCount);
}

bool TSlideShowObjectList::LoadFromFile(const QString& fileName)
{
    // False also when the file can be read but holds no object block.
    return LoadObjectFile(fileName, [this](TQBFStreamWinTypes& file) { return ReadObjectChunks(file, *this); });
}

}  // namespace Lumora

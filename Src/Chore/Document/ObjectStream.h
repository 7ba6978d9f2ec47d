#pragma once

#include "Chore/Core/QBFStreamWinTypes.h"
#include "Chore/Document/SlideShowObjectList.h"

// An object record is the class name followed by the object's data. An object block is a chunk with the number of a
// list's objects, followed by one chunk with each object's record; a group's record is followed by its own block.

namespace Lumora {

inline constexpr int ObjectChunkId = 0x401;
inline constexpr int ObjectListChunkId = 0x402;

inline constexpr int OldestSlideShowFileFormatVersion = 0x300;

/// Lists nested deeper are neither written nor read, as everything that walks the tree recurses.
inline constexpr int MaxObjectNesting = 256;

/// How deep the list lies: 0 for a top-level list, one more in the child list of each group around it.
int NestingDepth(const TSlideShowObjectList& list);
/// Whether the object can lie in a list at that depth, the lists below it included, and still be stored.
bool FitsNesting(const TSlideShowObject& object, int depth);

/// A chunked stream of objects in the current format, on a stream that outlives it or on a file of its own.
class TObjectStream : public TQBFStreamWinTypes {
public:
    /// With ssStreamCreate or ssSimpleStream.
    TObjectStream(TStream& stream, TStreamStatus status);
    /// Replaces the file when Close() succeeds.
    explicit TObjectStream(const QString& fileName);
};

/// Whether a group with this child list, which may be null, is followed by a block.
bool IsStored(const TSlideShowObjectList* childList);

/// The registered object class of that name, from the plug-ins or else the general registry; null when there is none.
const TClass* FindSlideShowObjectClass(QStringView name);

/// @name Object records
/// The readers give null for a class that is not registered, and the object even when it could not read its data.
/// @{
std::unique_ptr<TSlideShowObject> LoadSlideShowObjectFromQBFStream(TQBFStreamWinTypes& stream);
/// To be called after the chunk's header has been read.
std::unique_ptr<TSlideShowObject> LoadSlideShowObjectChunk(TQBFStreamWinTypes& stream);
std::unique_ptr<TSlideShowObject> LoadSlideShowObjectFromStream(TStream& stream);
bool SaveSlideShowObjectToQBFStream(const TSlideShowObject& object, TQBFStreamWinTypes& stream);
bool SaveSlideShowObjectChunk(const TSlideShowObject& object, TQBFStreamWinTypes& stream);
bool SaveSlideShowObjectToStream(const TSlideShowObject& object, TStream& stream);
/// @}

/// What became of the records of a block. Stored paths count the records that were skipped too, and know nothing of
/// the objects that the list held before, so they are resolved here and not in the list.
struct TStoredObjects {
    /// Null for a skipped record, and at the root.
    TSlideShowObject* Object = nullptr;
    std::vector<TStoredObjects> Children;

    TSlideShowObject* Find(const TPath& storedPath) const;
};

using TOtherChunkReader = std::function<void(const TQBFChunkHeader&, const TStoredObjects&)>;

/// What a further object block in the same stream does.
enum class TBlocks { AllAppend, EachReplaces };

/// Walks the header's chunks, appends the objects of every block to the list, and offers each other chunk to the
/// reader, which cannot read past the chunk's end. Returns whether there was a block. Throws when the data is damaged,
/// also when bytes are left behind the counted chunks; what could be read stays, and a chunk that the reader fails on
/// costs that chunk alone.
bool ReadObjectChunks(TQBFStreamWinTypes& stream, TSlideShowObjectList& list, const TOtherChunkReader& reader = {});
/// For paths that are stored before the objects, and so can only be resolved afterwards. With EachReplaces a block
/// empties the list and the stored objects before its own are read.
bool ReadObjectChunks(TQBFStreamWinTypes& stream, TSlideShowObjectList& list, TStoredObjects& stored,
                      const TOtherChunkReader& reader, TBlocks blocks = TBlocks::AllAppend);

/// @name Files of objects
/// False when the file fails, when work returns false, or when it throws.
/// @{

/// A failure leaves the old file.
bool SaveObjectFile(const QString& fileName, const std::function<bool(TQBFStreamWinTypes&)>& work);
/// Refuses other file types, and versions that are too old.
bool LoadObjectFile(const QString& fileName, const std::function<bool(TQBFStreamWinTypes&)>& work);
/// @}

}  // namespace Lumora

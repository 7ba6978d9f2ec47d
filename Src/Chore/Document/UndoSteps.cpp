/*
 * Records edits of a document in temporary files and replays them to undo the edits. A step is
 * opened by BeginCreateUndo, filled by AddUndo and closed by EndCreateUndo; Execute then reads the
 * chunks back and hands them to the RestoreObjectFromStream of the step's class. What does not go
 * into a chunk is kept in m_notes under the position of the chunk's payload, so a file has to be
 * replayed by the very step that wrote it.
 */
#include "Chore/Document/UndoSteps.h"

#include "Chore/Document/ObjectStream.h"
#include "Chore/Document/SlideShow.h"
#include "Media/ThumbnailInterface.h"
#include "Platform/Runtime/Files.h"
#include "Platform/Runtime/Random.h"

#include <QFile>
#include <QScopeGuard>

#include <algorithm>
#include <utility>

namespace Lumora {

namespace {

constexpr int UndoFileFormat = 0x504;
constexpr int UndoFileFormatVersion = 0x100;
constexpr int FileNumberRange = 0xFFFFFFF;

constexpr int InsertChunkId = 0x100;
constexpr int ModifyChunkId = 0x101;
// Modify and move can share an id: a file holds the records of one step, and Execute picks the
// reader by the step's class, not by the id.
constexpr int MoveChunkId = 0x101;
constexpr int DeleteChunkId = 0x102;
constexpr int LastReplayedChunkId = 0x103;

constexpr TResourceString _sUndoModify{"Objekt-Einstellungen ändern"};
constexpr TResourceString _sUndoInsert{"Objekt(e) einfügen"};
constexpr TResourceString _sUndoDelete{"Objekt(e) löschen"};
constexpr TResourceString _sUndoMove{"Objekt(e) verschieben"};

/// The file's own version says nothing about the object data in it, which is always current.
void UseObjectVersion(TQBFStream& file)
{
    file.SetFileFormatVersion(SlideShowFileFormatVersion);
}

TPath ReadPath(TQBFStream& stream)
{
    TPath path;
    if (!path.LoadFromQBFStream(stream))
        TQBFStream::Error(qbfReadError);
    return path;
}

/// Takes the object at the path out of the document; null when there is none.
std::unique_ptr<TSlideShowObject> TakeOut(TSlideShow& show, const TPath& path)
{
    TSlideShowObject* object = show.Objects.FindSlideShowObject(path);
    if (!object)
        return nullptr;
    // The update has to be added before Take, while the object still stands at the path.
    show.UpdateList.Add(nullptr, object, utDeleted, {uimFullUpdate}, path);
    return object->Owner() ? object->Owner()->Take(object) : nullptr;
}

/// On failure the caller keeps the object.
bool PutBack(TSlideShow& show, std::unique_ptr<TSlideShowObject>& object, const TPath& path)
{
    TSlideShowObject* restored = object.get();
    if (!restored || !show.Objects.InsertAtPath(std::move(object), path))
        return false;
    show.UpdateList.Add(nullptr, *restored, utInserted);
    return true;
}

}  // namespace

TSlideShowUndoStep::~TSlideShowUndoStep()
{
    // The stream has to be closed first, since Windows may refuse to delete a file that is open.
    m_file.reset();
    if (!m_fileName.isEmpty())
        QFile::remove(m_fileName);
}

QString TSlideShowUndoStep::GenerateFilename() const
{
    const QString folder = PrivateTempFolder();
    QString name;
    do
        name = Format("%s%s/Undo%d.qux", folder, "QSXUndo", Random(FileNumberRange));
    while (FileExists(name));
    return name;
}

void TSlideShowUndoStep::BeginCreateUndo(const QString& caption)
{
    Assert(!m_file, "nested call of BeginCreateUndo!");
    if (!caption.isEmpty())
        Caption = caption;
    Succeeds([this] {
        const QString name = GenerateFilename();
        ForceDirectories(ExtractFilePath(name));
        auto file = std::make_unique<TFileStream>(name, fmCreateNew);
        // Set after the file was created, so that the destructor does not remove a file this step
        // did not make. If creation fails, m_file stays null, and AddUndo and EndCreateUndo return
        // false.
        m_fileName = name;
        m_file = std::make_unique<TQBFStreamWinTypes>(std::move(file), ssStreamCreate);
        m_file->SetFormat(UndoFileFormat);
        UseObjectVersion(*m_file);
    });
}

bool TSlideShowUndoStep::AddUndo(const TSlideShowObject& object, bool withChildren)
{
    if (!m_file)
        return false;
    // Replayed backwards, this order restores parents before their children and siblings from the first on.
    if (const TSlideShowObjectList* children = withChildren ? object.ChildList() : nullptr) {
        // For a parent P with children A and B the file gets B, A, P, and the backward replay runs
        // P, A, B: A goes back to index 0 before B goes to 1.
        for (int i = children->Count() - 1; i >= 0; --i) {
            if (!AddUndo(*children->GetItem(i), true))
                return false;
        }
    }
    return Succeeds([&] { return SaveUndoObject(*m_file, object); });
}

bool TSlideShowUndoStep::EndCreateUndo()
{
    const auto file = std::move(m_file);
    if (!file)
        return false;
    // No more objects are written from here on, so the file can take its own version; Execute
    // switches back to the object version after opening it.
    file->SetFileFormatVersion(UndoFileFormatVersion);
    const bool complete = Succeeds([&] {
        // The thumbnail offsets in m_notes count from here: with a start of 5000, a thumbnail
        // noted at 300 is read at 5300.
        m_thumbnailsStart = file->GetStreamPosition();
        file->Stream().WriteBytes(m_thumbnails.Data());
        file->Close();
    });
    m_thumbnails.Clear();
    if (complete)
        return true;
    // An incomplete file could pass for a step with fewer objects.
    QFile::remove(std::exchange(m_fileName, {}));
    return false;
}

bool TSlideShowUndoStep::CreateUndo(const TSlideShowObjectList& list, const QString& caption)
{
    BeginCreateUndo(caption);
    const bool recorded = std::ranges::all_of(list, [this](const auto* object) { return AddUndo(*object, false); });
    // EndCreateUndo stands first so that the file is closed even when recording failed.
    return EndCreateUndo() && recorded;
}

bool TSlideShowUndoStep::Execute(TSlideShow& slideShow)
{
    return Succeeds([&] {
        TQBFFileWinTypes file(m_fileName, ssStreamOpenRead);
        if (file.Header.Format != UndoFileFormat)
            return false;
        UseObjectVersion(file);

        // The headers are gathered first, since the replay may have to run from the last to the
        // first.
        std::vector<TQBFChunkHeader> records;
        file.ReadChunks([&](const TQBFChunkHeader& chunk) {
            if (chunk.Id >= InsertChunkId && chunk.Id <= LastReplayedChunkId)
                records.push_back(chunk);
        });
        if (ReplaysBackwards())
            std::ranges::reverse(records);
        // A record that cannot be replayed costs that record alone where each record finds its object by itself.
        // Replayed backwards, a path holds only once the records before it are restored, so the first failure ends
        // the replay: the objects behind it would land in the wrong place.
        bool all = true;
        for (const TQBFChunkHeader& record : records) {
            // The payload began at this position when the chunk was written, so this is the key
            // under which its note was filed.
            m_replayedPayload = record.Start + TQBFChunkHeader::StoredSize;
            file.Seek(m_replayedPayload);
            const bool restored =
                Succeeds(
                    [&] { return file.ReadChunk(record, [&] { return RestoreObjectFromStream(file, slideShow); }); })
                && !file.Damaged();
            all &= restored;
            if (!restored && ReplaysBackwards())
                break;
        }
        return all;
    });
}

// Must be called before anything is written to the chunk: the stream position is the key of the
// note, and Execute looks it up at the start of the payload.
void TSlideShowUndoStep::NoteContent(const TQBFStream& stream, const TSlideShowObject& object)
{
    if (IsStored(object.ChildList()))
        m_notes[stream.GetStreamPosition()].HadChildList = true;

    if (const auto* thumbnail = dynamic_cast<const IThumbnail*>(&object); thumbnail && thumbnail->HasThumbnail()) {
        const Int64 start = m_thumbnails.Position();
        TObjectStream data(m_thumbnails, ssSimpleStream);
        // One that cannot be kept is made again, which is better than no undo.
        if (Succeeds([&] { return thumbnail->SaveThumbnailToStream(data); }))
            m_notes[stream.GetStreamPosition()].Thumbnail = start;
    }
}

bool TSlideShowUndoStep::RestoreContent(TQBFStreamWinTypes& stream, TSlideShowObject& object) const
{
    const TNote note = ReplayedNote();
    // A group that had a list gets one again, so that children put back by their paths have
    // somewhere to go.
    if (auto* group = dynamic_cast<ICollection*>(&object); group && note.HadChildList)
        group->CreateCollection();

    auto* thumbnail = dynamic_cast<IThumbnail*>(&object);
    if (!thumbnail)
        return true;
    // The present thumbnail belongs to the state being undone, so it goes even when no other one
    // was noted.
    thumbnail->FreeThumbnail();
    return !note.Thumbnail || Succeeds([&] {
        // The thumbnails lie behind the chunks, out of reach of the record being read.
        const Int64 back = stream.GetStreamPosition();
        // The way back is also taken on an exception, as the record is still being read from this
        // stream.
        const auto returns = qScopeGuard([&] { stream.Seek(back); });
        stream.Seek(m_thumbnailsStart + *note.Thumbnail);
        TQBFStreamWinTypes thumbnails(stream.Stream(), ssSimpleStreamReadOnly);
        // The simple stream is opened without a header of its own; the file's brings along the
        // object version that Execute has set.
        thumbnails.Header = stream.Header;
        return thumbnail->LoadThumbnailFromToStream(thumbnails);
    });
}

void TSlideShowUndoStep::NoteArrival(const TQBFStream& stream, const TSlideShowObject& object)
{
    // Clears the flag and notes that it was set. When two objects arrive in such a list one after
    // the other, the first one's record alone carries the note.
    if (object.Owner() && std::exchange(object.Owner()->Provisional, false))
        m_notes[stream.GetStreamPosition()].ListWasProvisional = true;
}

void TSlideShowUndoStep::RestoreVacatedList(const TSlideShowObject& object) const
{
    if (ReplayedNote().ListWasProvisional)
        object.Owner()->Provisional = true;
}

TSlideShowUndoStep::TNote TSlideShowUndoStep::ReplayedNote() const
{
    const auto found = m_notes.find(m_replayedPayload);
    return found != m_notes.end() ? found->second : TNote();
}

bool TSlideShowUndoStep::SaveUndoObject(TQBFStreamWinTypes&, const TSlideShowObject&)
{
    return true;
}

bool TSlideShowUndoStep::RestoreObjectFromStream(TQBFStreamWinTypes&, TSlideShow&)
{
    return true;
}

TSlideShowUndoModify::TSlideShowUndoModify()
{
    Caption = _sUndoModify;
}

bool TSlideShowUndoModify::SaveUndoObject(TQBFStreamWinTypes& stream, const TSlideShowObject& object)
{
    return stream.WriteChunk(ModifyChunkId, [&] {
        NoteContent(stream, object);
        return object.Path().SaveToQBFStream(stream) && object.SaveToQBFStream(stream);
    });
}

bool TSlideShowUndoModify::RestoreObjectFromStream(TQBFStreamWinTypes& stream, TSlideShow& slideShow)
{
    TSlideShowObject* object = slideShow.Objects.FindSlideShowObject(ReadPath(stream));
    if (!object)
        return false;
    // Left to itself, the object would announce the change while most of its fields are still the newer ones.
    TSlideShowObjectChangeEvent onChange = std::exchange(object->OnChange, nullptr);
    const bool restored =
        Succeeds([&] { return object->LoadFromQBFStream(stream) && RestoreContent(stream, *object); });
    // Put back whether or not loading succeeded, and before Change, so that the handler hears of
    // the object even if it was loaded in part.
    object->OnChange = std::move(onChange);
    object->Change({uimFullUpdate});
    return restored;
}

TSlideShowUndoInsert::TSlideShowUndoInsert()
{
    Caption = _sUndoInsert;
}

bool TSlideShowUndoInsert::SaveUndoObject(TQBFStreamWinTypes& stream, const TSlideShowObject& object)
{
    return stream.WriteChunk(InsertChunkId, [&] {
        NoteArrival(stream, object);
        return object.Path().SaveToQBFStream(stream);
    });
}

bool TSlideShowUndoInsert::RestoreObjectFromStream(TQBFStreamWinTypes& stream, TSlideShow& slideShow)
{
    // Undoing an insertion destroys the object: it is taken out and goes with this pointer at the
    // end of the method. The record therefore needs no more than the path.
    const auto object = TakeOut(slideShow, ReadPath(stream));
    if (object)
        RestoreVacatedList(*object);
    return object != nullptr;
}

TSlideShowUndoDelete::TSlideShowUndoDelete()
{
    Caption = _sUndoDelete;
}

bool TSlideShowUndoDelete::SaveUndoObject(TQBFStreamWinTypes& stream, const TSlideShowObject& object)
{
    return stream.WriteChunk(DeleteChunkId, [&] {
        NoteContent(stream, object);
        return object.Path().SaveToQBFStream(stream) && SaveSlideShowObjectToQBFStream(object, stream);
    });
}

bool TSlideShowUndoDelete::RestoreObjectFromStream(TQBFStreamWinTypes& stream, TSlideShow& slideShow)
{
    const TPath path = ReadPath(stream);
    auto object = LoadSlideShowObjectFromQBFStream(stream);
    // A thumbnail that cannot be loaded makes the record fail, but the object is put back all the
    // same.
    const bool whole = object && RestoreContent(stream, *object);
    return PutBack(slideShow, object, path) && whole;
}

TSlideShowUndoMove::TSlideShowUndoMove()
{
    Caption = _sUndoMove;
}

// To be called once the object stands in its new place: its own path is stored as the destination,
// while the caller passes the path from before the move.
bool TSlideShowUndoMove::AddUndo(const TSlideShowObject& object, const TPath& sourcePath)
{
    return File() && Succeeds([&] { return SaveUndoObject(*File(), sourcePath, object); });
}

bool TSlideShowUndoMove::SaveUndoObject(TQBFStreamWinTypes& stream, const TPath& sourcePath,
                                        const TSlideShowObject& object)
{
    return stream.WriteChunk(MoveChunkId, [&] {
        NoteArrival(stream, object);
        return sourcePath.SaveToQBFStream(stream) && object.Path().SaveToQBFStream(stream);
    });
}

bool TSlideShowUndoMove::RestoreObjectFromStream(TQBFStreamWinTypes& stream, TSlideShow& slideShow)
{
    const TPath source = ReadPath(stream);
    const TPath destination = ReadPath(stream);
    // Taken out before it is put back, since the source path counts positions without the object
    // at its destination. When A, B, C became C, A, B, the record holds 2 and 0: taking C from 0
    // leaves A, B, and index 2 is then the end.
    auto object = TakeOut(slideShow, destination);
    if (!object)
        return false;
    // Has to come before PutBack, which gives the object to another list, because the vacated list
    // is reached through Owner.
    RestoreVacatedList(*object);
    if (PutBack(slideShow, object, source))
        return true;
    // Its old place is gone; it must not be lost for that.
    PutBack(slideShow, object, destination);
    return false;
}

}  // namespace Lumora

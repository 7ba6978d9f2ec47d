#pragma once

#include "Chore/Core/QBFStreamWinTypes.h"
#include "Chore/Document/Updates.h"

#include <map>

namespace Lumora {

class TSlideShow;
class TSlideShowObjectList;

/// One editing operation, recorded as a chunk per object in a temporary file that lives as long as the step.
class TSlideShowUndoStep : public TObject {
    LUMORA_CLASS(TSlideShowUndoStep, TObject)
public:
    QString Caption;

    ~TSlideShowUndoStep() override;

    /// Empty until recording begins, and when the file could not be written.
    const QString& FileName() const { return m_fileName; }
    /// A name that is free, in a folder that only this user can enter.
    virtual QString GenerateFilename() const;

    /// A step whose file cannot be created records nothing.
    void BeginCreateUndo(const QString& caption);
    bool AddUndo(const TSlideShowObject& object, bool withChildren);
    bool EndCreateUndo();
    /// The whole recording at once, without the objects' descendants.
    bool CreateUndo(const TSlideShowObjectList& list, const QString& caption);

    /// Puts the tree back. Stops at the first chunk that cannot be restored.
    bool Execute(TSlideShow& slideShow);

protected:
    /// Writes one chunk, and undoes one from its payload. Both may throw.
    virtual bool SaveUndoObject(TQBFStreamWinTypes& stream, const TSlideShowObject& object);
    virtual bool RestoreObjectFromStream(TQBFStreamWinTypes& stream, TSlideShow& slideShow);
    virtual bool ReplaysBackwards() const { return false; }

    /// Null unless recording.
    TQBFStreamWinTypes* File() const { return m_file.get(); }

    /// @name What a saved document holds of an object, but its chunk here does not
    /// It is noted as the chunk's payload begins, and given back while that chunk is replayed.
    /// @{
    void NoteContent(const TQBFStream& stream, const TSlideShowObject& object);
    bool RestoreContent(TQBFStreamWinTypes& stream, TSlideShowObject& object) const;
    void NoteArrival(const TQBFStream& stream, const TSlideShowObject& object);
    /// The object has just been taken out of the list where it had arrived.
    void RestoreVacatedList(const TSlideShowObject& object) const;
    /// @}

private:
    struct TNote {
        /// A record does not tell an empty child list from none.
        bool HadChildList = false;
        bool ListWasProvisional = false;
        /// Where the thumbnail starts, counted from m_thumbnailsStart.
        std::optional<Int64> Thumbnail;
    };

    TNote ReplayedNote() const;

    QString m_fileName;
    std::unique_ptr<TQBFStreamWinTypes> m_file;
    std::map<Int64, TNote> m_notes;  // by the position of the payload
    Int64 m_replayedPayload = 0;
    // Collected while recording, then put behind the file's last chunk.
    TMemoryStream m_thumbnails;
    Int64 m_thumbnailsStart = 0;
};

class TSlideShowUndoModify : public TSlideShowUndoStep {
    LUMORA_CLASS(TSlideShowUndoModify, TSlideShowUndoStep)
public:
    TSlideShowUndoModify();

protected:
    bool SaveUndoObject(TQBFStreamWinTypes& stream, const TSlideShowObject& object) override;
    bool RestoreObjectFromStream(TQBFStreamWinTypes& stream, TSlideShow& slideShow) override;
};

/// Steps that change the tree's shape. Replayed from the last chunk to the first, every path is valid when it is used.
class TSlideShowUndoBottomUp : public TSlideShowUndoStep {
    LUMORA_CLASS(TSlideShowUndoBottomUp, TSlideShowUndoStep)
protected:
    bool ReplaysBackwards() const override { return true; }
};

class TSlideShowUndoInsert : public TSlideShowUndoBottomUp {
    LUMORA_CLASS(TSlideShowUndoInsert, TSlideShowUndoBottomUp)
public:
    TSlideShowUndoInsert();

protected:
    bool SaveUndoObject(TQBFStreamWinTypes& stream, const TSlideShowObject& object) override;
    bool RestoreObjectFromStream(TQBFStreamWinTypes& stream, TSlideShow& slideShow) override;
};

class TSlideShowUndoDelete : public TSlideShowUndoBottomUp {
    LUMORA_CLASS(TSlideShowUndoDelete, TSlideShowUndoBottomUp)
public:
    TSlideShowUndoDelete();

protected:
    bool SaveUndoObject(TQBFStreamWinTypes& stream, const TSlideShowObject& object) override;
    bool RestoreObjectFromStream(TQBFStreamWinTypes& stream, TSlideShow& slideShow) override;
};

class TSlideShowUndoMove : public TSlideShowUndoBottomUp {
    LUMORA_CLASS(TSlideShowUndoMove, TSlideShowUndoBottomUp)
public:
    TSlideShowUndoMove();

    using Inherited::AddUndo;
    /// Records that the object has come from sourcePath.
    bool AddUndo(const TSlideShowObject& object, const TPath& sourcePath);

protected:
    using Inherited::SaveUndoObject;
    bool SaveUndoObject(TQBFStreamWinTypes& stream, const TPath& sourcePath, const TSlideShowObject& object);
    bool RestoreObjectFromStream(TQBFStreamWinTypes& stream, TSlideShow& slideShow) override;
};

}  // namespace Lumora

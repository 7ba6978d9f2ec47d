#pragma once

#include "Chore/Core/QBFStreamWinTypes.h"
#include "Chore/Document/Updates.h"

#include <set>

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

private:
    QString m_fileName;
    std::unique_ptr<TQBFStreamWinTypes> m_file;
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

private:
    // The payload positions of groups with a child list. A record does not tell an empty list from none.
    std::set<Int64> m_withChildList;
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

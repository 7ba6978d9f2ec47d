#pragma once

#include "Chore/Document/Updates.h"

#include <optional>

namespace Lumora {

class TSlideShow;
class TSlideShowObjectList;
class TSlideShowUndoMove;
class TSlideShowUndoStep;

/// A document's undo history: a stack of steps without limit and without redo.
///
/// Deletions and changes are recorded before they happen, insertions afterwards. An empty caption stands for the
/// default of the step's kind.
class TSlideShowUndoList : public TObject {
    LUMORA_CLASS(TSlideShowUndoList, TObject)
public:
    /// A step was completed or undone.
    TNotifyEvent OnChange;

    explicit TSlideShowUndoList(TSlideShow& slideShow);
    ~TSlideShowUndoList() override;

    TSlideShow& SlideShow() const { return m_slideShow; }
    /// Oldest first.
    const std::vector<std::unique_ptr<TSlideShowUndoStep>>& Steps() const { return m_steps; }
    TSlideShowUndoStep* OpenStep() const { return m_openStep; }

    bool UndoAvailable() const { return !m_steps.empty(); }
    QString UndoStepCaption() const;
    /// Undoes and drops the newest step. The caller ends with TSlideShow::CallOnModified().
    bool ExecuteUndoStep();

    /// @name A whole step at once, without the objects' descendants
    /// @{
    bool CreateUndo(const TSlideShowObjectList& list, const QString& caption, TUpdateType type);
    bool CreateUndo(TSlideShowObject& object, const QString& caption, TUpdateType type);
    /// @}

    /// @name A step piece by piece
    /// @{
    void BeginUndo(const QString& caption, TUpdateType type);
    bool AddUndo(const TSlideShowObject& object, bool withChildren);
    /// Before and after each object of a move.
    void AddUndoMoveSource(const TSlideShowObject& object);
    void AddUndoMoveDest(const TSlideShowObject& object);
    void EndUndo();
    void CancelUndo();

    /// Runs work between BeginUndo and EndUndo; the step is closed also when work throws.
    void Record(const QString& caption, TUpdateType type, const std::function<void()>& work);
    /// @}

    void Change();

private:
    TSlideShowUndoStep& RequireOpenStep() const;
    TSlideShowUndoMove& RequireOpenMove() const;
    TSlideShowUndoStep& CloseStep();

    TSlideShow& m_slideShow;
    std::vector<std::unique_ptr<TSlideShowUndoStep>> m_steps;
    TSlideShowUndoStep* m_openStep = nullptr;
    std::optional<TPath> m_moveSource;
};

}  // namespace Lumora

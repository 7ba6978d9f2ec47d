/*
 * Keeps the undo steps of a document on a stack and runs the newest one on request. A step is
 * recorded either at once through CreateUndo or piece by piece between BeginUndo and EndUndo, with
 * at most one step open at a time. The open step already lies on the stack, and m_openStep merely
 * points to it. In a move step, each object needs a source call followed by a destination call,
 * which share the path held in m_moveSource.
 */
#include "Chore/Document/SlideShowUndo.h"

#include "Chore/Document/SlideShowObjectList.h"
#include "Chore/Document/UndoSteps.h"

#include <utility>

namespace Lumora {

namespace {

/// Null for the types that change nothing in the document.
std::unique_ptr<TSlideShowUndoStep> CreateStep(TUpdateType type)
{
    switch (type) {
    case utModified: return std::make_unique<TSlideShowUndoModify>();
    case utAdded:
    case utInserted: return std::make_unique<TSlideShowUndoInsert>();
    case utDeleted: return std::make_unique<TSlideShowUndoDelete>();
    case utMoved: return std::make_unique<TSlideShowUndoMove>();
    default: return nullptr;
    }
}

}  // namespace

TSlideShowUndoList::TSlideShowUndoList(TSlideShow& slideShow) : m_slideShow(slideShow) {}

TSlideShowUndoList::~TSlideShowUndoList() = default;

QString TSlideShowUndoList::UndoStepCaption() const
{
    return UndoAvailable() ? m_steps.back()->Caption : QString();
}

bool TSlideShowUndoList::ExecuteUndoStep()
{
    if (!UndoAvailable())
        return false;
    // Closing clears m_openStep, which would otherwise point to a destroyed step after this call.
    if (m_steps.back().get() == m_openStep)
        CloseStep();
    // Off the stack first, as the views that hear of the restored objects may record steps.
    auto step = std::move(m_steps.back());
    m_steps.pop_back();
    const bool restored = step->Execute(m_slideShow);
    step.reset();
    Change();
    return restored;
}

bool TSlideShowUndoList::CreateUndo(const TSlideShowObjectList& list, const QString& caption, TUpdateType type)
{
    auto step = CreateStep(type);
    const bool recorded = step && m_steps.emplace_back(std::move(step))->CreateUndo(list, caption);
    Change();
    return recorded;
}

bool TSlideShowUndoList::CreateUndo(TSlideShowObject& object, const QString& caption, TUpdateType type)
{
    return CreateUndo(TSlideShowObjectRefList{&object}, caption, type);
}

void TSlideShowUndoList::BeginUndo(const QString& caption, TUpdateType type)
{
    Assert(!m_openStep, "nested Calls of BeginUndo!");
    auto step = CreateStep(type);
    Assert(step != nullptr, "UpdateType cannot be undone!");
    // The pointer is to the step itself, not to its slot in the vector, so it stays valid when
    // m_steps grows.
    m_openStep = m_steps.emplace_back(std::move(step)).get();
    m_openStep->BeginCreateUndo(caption);
}

TSlideShowUndoStep& TSlideShowUndoList::RequireOpenStep() const
{
    Assert(m_openStep != nullptr, "Call CreateUndo first!");
    return *m_openStep;
}

TSlideShowUndoMove& TSlideShowUndoList::RequireOpenMove() const
{
    auto* move = dynamic_cast<TSlideShowUndoMove*>(m_openStep);
    Assert(move != nullptr, "UndoMode not utMoved!");
    return *move;
}

bool TSlideShowUndoList::AddUndo(const TSlideShowObject& object, bool withChildren)
{
    Assert(!Is<TSlideShowUndoMove>(m_openStep), "UndoMode is utMoved, use AddUndoMoveSource/Dest instead!");
    return RequireOpenStep().AddUndo(object, withChildren);
}

void TSlideShowUndoList::AddUndoMoveSource(const TSlideShowObject& object)
{
    RequireOpenMove();
    Assert(!m_moveSource, "nested calls of AddUndoMoveSource are not allowed!");
    // The path is copied now because the move changes it; a held value also marks that the
    // destination is still due.
    m_moveSource = object.Path();
}

void TSlideShowUndoList::AddUndoMoveDest(const TSlideShowObject& object)
{
    TSlideShowUndoMove& move = RequireOpenMove();
    Assert(m_moveSource.has_value(), "call AddUndoMoveSource first!");
    move.AddUndo(object, *m_moveSource);
    m_moveSource.reset();
}

TSlideShowUndoStep& TSlideShowUndoList::CloseStep()
{
    TSlideShowUndoStep& step = RequireOpenStep();
    // Cleared before EndCreateUndo, so that no step counts as open even if that call throws.
    m_openStep = nullptr;
    // Drops a source whose destination never came; left in place, it would trip the assertion at
    // the next AddUndoMoveSource.
    m_moveSource.reset();
    step.EndCreateUndo();
    return step;
}

void TSlideShowUndoList::EndUndo()
{
    CloseStep();
    Change();
}

void TSlideShowUndoList::CancelUndo()
{
    const TSlideShowUndoStep* cancelled = &CloseStep();
    // Searched by address, since CreateUndo may have stacked other steps above the open one.
    std::erase_if(m_steps, [cancelled](const auto& step) { return step.get() == cancelled; });
}

void TSlideShowUndoList::Record(const QString& caption, TUpdateType type, const std::function<void()>& work)
{
    BeginUndo(caption, type);
    try {
        work();
    } catch (...) {
        // The step is ended rather than cancelled, so what was recorded before the exception stays
        // on the stack and can be undone.
        EndUndo();
        throw;
    }
    EndUndo();
}

void TSlideShowUndoList::Change()
{
    if (OnChange)
        OnChange(this);
}

}  // namespace Lumora

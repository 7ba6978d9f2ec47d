/*
 * Holds the base for frames that edit slide show objects, and a frame that edits a transition's
 * duration. The base brackets edits with BeginUpdate and EndUpdate, and refreshes itself when
 * someone else changes the content. The transition frame shows seconds but stores thousandths;
 * after SetTransition, UpdateFrame has to be called to show the new value.
 */
#include "GUI/Controls/PropertyFrames.h"

#include "Chore/Document/SlideShow.h"
#include "MiscUnits/GUITools.h"
#include "MiscUnits/TarvoSpinEdit.h"
#include "Objects/Transitions/TransitionPlugin.h"

#include <QHBoxLayout>
#include <QLabel>

namespace Lumora {

namespace {

constexpr TResourceString _sDuration{"Dauer der Überblendung: "};
constexpr TResourceString _sSeconds{"s"};

}  // namespace

TSlideShowObjectPropertyFrame::TSlideShowObjectPropertyFrame(QWidget* parent) : QWidget(parent)
{
    resize(318, 238);
}

void TSlideShowObjectPropertyFrame::BeginUpdate(const QString& caption)
{
    // Nested calls share one undo step: only the call that finds the count at 0 records it, before
    // the objects change. The count rises even without a document, so each call needs its
    // EndUpdate.
    if (m_updateCount == 0 && SlideShow && SlideShowObjects)
        SlideShow->UndoList.CreateUndo(*SlideShowObjects, caption, utModified);
    ++m_updateCount;
}

void TSlideShowObjectPropertyFrame::DoOnSlideShowModified(TObject*, const TUpdateItem& item)
{
    // The frame's own edits are skipped, so they do not reload the fields being edited.
    if (item.UpdateType == utModified && item.Sender != this && item.More.Contains(uimContentChanged))
        UpdateFrame();
}

TTransitionPropertyFrame::TTransitionPropertyFrame(QWidget* parent)
    : QWidget(parent), DurationEdit(new TTarvoSpinEdit(this))
{
    DurationEdit->Decimals = 4;
    DurationEdit->Increment = 0.5;
    DurationEdit->ReportsRange = false;
    DurationEdit->SetRange(0.1L, 9999);
    DurationEdit->OnChange = [this](TObject*) { DurationEditChange(); };

    auto* row = new QHBoxLayout(this);
    row->addWidget(new QLabel(_sDuration, this));
    row->addWidget(DurationEdit);
    row->addWidget(new QLabel(_sSeconds, this));
    row->addStretch();
    resize(225, 39);
}

TTransitionPlugin* TTransitionPropertyFrame::Transition() const
{
    return m_transition;
}

void TTransitionPropertyFrame::SetTransition(TTransitionPlugin* value)
{
    m_transition = value;
}

void TTransitionPropertyFrame::UpdateFrame()
{
    // The floating-point divisor keeps the fraction: 2500 is shown as 2.5.
    if (m_transition)
        GUITools::SetJvSpinEdit(DurationEdit, m_transition->Duration / 1000.0);
}

void TTransitionPropertyFrame::DurationEditChange()
{
    // Rounding to the four decimals first keeps 2.01, which is a little less in binary, from becoming 2009.
    if (m_transition)
        m_transition->Duration = Round(DurationEdit->Value() * 10'000) / 10;
}

void PropertyFrames::StartUp()
{
    RegisterClass(TTransitionPropertyFrame::Class());
}

void PropertyFrames::ShutDown()
{
    UnregisterClass(TTransitionPropertyFrame::Class());
}

}  // namespace Lumora

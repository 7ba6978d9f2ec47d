/*
 * Previews the first active object and lets the user edit it on a copy. ShowObject makes the copy,
 * hands it to the slide box and the transition frame, and keeps its stored form in m_unchanged.
 * When a gesture ends or the duration changes, Commit compares the stored forms and, if they
 * differ, records an undo step and loads the copy's state into the real object. The change comes
 * back through SlideShowModified, which passes over what this view has sent itself.
 */
#include "Host/Editor/PreviewView.h"

#include "Chore/Document/SlideShow.h"
#include "GUI/Controls/PropertyFrames.h"
#include "Host/Editor/SlideBox.h"
#include "MiscUnits/TarvoSpinEdit.h"
#include "Objects/Base/BaseExtBitmapSlideShowObject.h"
#include "Objects/Text/PicTextSoundCompositeSlideShowObject.h"
#include "Platform/Runtime/Stream.h"

#include <QBoxLayout>

namespace Lumora {

namespace {

QByteArray StoredForm(const TSlideShowObject& object)
{
    TMemoryStream stream;
    object.SaveToStream(stream);
    return stream.Data();
}

/// Null when there is none. The kinds of object that can have one share no base for it.
TTransitionPlugin* TransitionOf(TSlideShowObject* object)
{
    if (auto* picture = dynamic_cast<TBaseExtBitmapSlideShowObject*>(object))
        return picture->Transition();
    auto* composite = dynamic_cast<TPicTextSoundCompositeSlideShowObject*>(object);
    return composite ? composite->Transition() : nullptr;
}

}  // namespace

TPreviewView::TPreviewView(QWidget* owner)
    : TSlideShowControlView(owner), SlideBox(new TSlideBox(this)), TransitionFrame(new TTransitionPropertyFrame(this))
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins({});
    column->setSpacing(0);
    column->addWidget(SlideBox, 1);
    column->addWidget(TransitionFrame);

    SlideBox->OnGestureEnded = [this] { Commit(); };
    // The handler that was there before is kept and runs first, because Commit can notice a new
    // duration only once it has been written to the copy's transition.
    TransitionFrame->DurationEdit->OnChange = [this, write = TransitionFrame->DurationEdit->OnChange](TObject* sender) {
        write(sender);
        Commit();
    };
}

TPreviewView::~TPreviewView()
{
    TransitionFrame->DurationEdit->OnChange = nullptr;  // it has yet to lose the focus
}

QString TPreviewView::Caption() const
{
    return TResourceString("Vorschau");
}

void TPreviewView::ActiveObjectsChanged(ISlideShowControl*)
{
    TSlideShowObject* object = ActiveObjects() ? ActiveObjects()->First() : nullptr;
    // The same object keeps its copy, while null always passes, so that the preview is emptied.
    if (!object || object != m_object)
        ShowObject(object);
}

void TPreviewView::SlideShowModified()
{
    if (!SlideShow() || !m_object)
        return;
    const auto concernsObject = [this](const TUpdateItem& item) {
        if (item.Sender == this || item.More == TUpdateItemMoreInfo{uimThumbnailChanged})
            return false;
        // While a merge object is shown, changes to other objects count as well.
        return item.SlideShowObject == m_object.get() || Is<IMerge>(m_object.get());
    };
    if (std::ranges::any_of(SlideShow()->UpdateList, concernsObject))
        ShowObject(m_object);
}

void TPreviewView::ShowObject(TSlideShowObject* object)
{
    if (!Is<IVisible>(object))
        m_copy.reset();
    else if (m_copy && object == m_object && Is<TPicSlideShowObject>(object))
        m_copy->Assign(*object);  // which spares loading the picture again at every key that is typed
    else
        m_copy = object->CloneWithChildren();
    m_object = object;
    m_unchanged = m_copy ? StoredForm(*m_copy) : QByteArray();
    SlideBox->SetObject(m_copy.get());
    ShowTransition();
}

void TPreviewView::ShowTransition()
{
    TTransitionPlugin* transition = TransitionOf(m_copy.get());
    TransitionFrame->SetTransition(transition);
    TransitionFrame->UpdateFrame();
    TransitionFrame->setEnabled(transition != nullptr);
}

void TPreviewView::Commit()
{
    TSlideShow* show = SlideShow();
    // std::exchange returns the old form by value while m_unchanged already holds the new one, so
    // old is compared with new and the new form is remembered in the same step. Equal forms end
    // here, without an undo step.
    if (!show || !m_object || !m_copy || std::exchange(m_unchanged, StoredForm(*m_copy)) == m_unchanged)
        return;
    // Recorded before the load, while the object still has its old state.
    show->UndoList.CreateUndo(*m_object, {}, utModified);
    // The stored form leaves out the thumbnail, which may be newer than the copy.
    TMemoryStream edited(m_unchanged);
    show->BeginUpdate();
    Succeeds([&] { return m_object->LoadFromStream(edited); });
    show->EndUpdate();
    // Naming this view as the sender lets SlideShowModified skip the update, so the copy is not
    // rebuilt from its own edit.
    m_object->Change({uimContentChanged}, this);
}

}  // namespace Lumora

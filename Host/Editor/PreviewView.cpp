#include "Host/Editor/PreviewView.h"

#include "Chore/Core/SlideShowGlobals.h"
#include "Chore/Document/SlideShow.h"
#include "GUI/Controls/PropertyFrames.h"
#include "Host/Editor/SlideBox.h"
#include "MiscUnits/TarvoSpinEdit.h"
#include "Objects/Base/BaseExtBitmapSlideShowObject.h"
#include "Objects/Text/PicTextSoundCompositeSlideShowObject.h"
#include "Objects/Transitions/TransitionPluginList.h"
#include "Platform/Runtime/Stream.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QLabel>

namespace Lumora {

namespace {

QByteArray StoredForm(const TSlideShowObject& object)
{
    TMemoryStream stream;
    object.SaveToStream(stream);
    return stream.Data();
}

/// Calls work when the object is of a kind that has a transition. Those share no base for it.
bool WithTransitionOwner(TSlideShowObject* object, const auto& work)
{
    if (auto* picture = dynamic_cast<TBaseExtBitmapSlideShowObject*>(object))
        work(*picture);
    else if (auto* composite = dynamic_cast<TPicTextSoundCompositeSlideShowObject*>(object))
        work(*composite);
    else
        return false;
    return true;
}

}  // namespace

TPreviewView::TPreviewView(QWidget* owner)
    : TSlideShowControlView(owner), SlideBox(new TSlideBox(this)), TransitionBox(new QComboBox(this)),
      TransitionFrame(new TTransitionPropertyFrame(this))
{
    QMargins margins = TransitionFrame->layout()->contentsMargins();
    margins.setBottom(0);
    auto* choice = new QHBoxLayout;
    choice->setContentsMargins(margins);
    choice->setSpacing(margins.left());
    choice->addWidget(new QLabel(TResourceString("Überblendung:"), this));
    choice->addWidget(TransitionBox, 1);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins({});
    column->setSpacing(0);
    column->addWidget(SlideBox, 1);
    column->addLayout(choice);
    column->addWidget(TransitionFrame);

    SlideBox->OnGestureEnded = [this] { Commit(); };
    connect(TransitionBox, &QComboBox::activated, this,
            [this](int index) { CatchAndReport([&] { ChooseTransition(index); }); });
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

void TPreviewView::InitView()
{
    TPlugins transitions = SlideShowGlobals::SlideShowPlugins->GetPlugins(TTransitionPlugin::Class());
    transitions.Sort(SortTransitionPlugins);
    m_transitions = {nullptr};
    TransitionBox->addItem(_SNoTransition);
    for (const auto& entry : transitions) {
        m_transitions.push_back(entry->PluginClass());
        TransitionBox->addItem(entry->GetPlugin()->Caption());
    }
    ShowTransition();
}

void TPreviewView::ActiveObjectsChanged(ISlideShowControl*)
{
    TSlideShowObject* object = ActiveObjects() ? ActiveObjects()->First() : nullptr;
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
    TTransitionPlugin* transition = nullptr;
    TransitionBox->setEnabled(WithTransitionOwner(m_copy.get(), [&](auto& owner) { transition = owner.Transition(); }));
    const auto type = std::ranges::find(m_transitions, transition ? transition->ClassType() : nullptr);
    TransitionBox->setCurrentIndex(int(type - m_transitions.begin()));
    TransitionFrame->SetTransition(transition);
    TransitionFrame->UpdateFrame();
    TransitionFrame->setEnabled(transition != nullptr);
}

void TPreviewView::ChooseTransition(int index)
{
    WithTransitionOwner(m_copy.get(), [type = m_transitions.at(index)](auto& owner) {
        const TTransitionPlugin* previous = owner.Transition();
        if (previous && previous->ClassType() == type)
            return;
        auto transition = type ? type->template Create<TTransitionPlugin>() : nullptr;
        if (transition && previous)
            transition->Duration = previous->Duration;
        owner.SetTransition(std::move(transition));
    });
    ShowTransition();
    Commit();
}

void TPreviewView::Commit()
{
    TSlideShow* show = SlideShow();
    if (!show || !m_object || !m_copy || std::exchange(m_unchanged, StoredForm(*m_copy)) == m_unchanged)
        return;
    show->UndoList.CreateUndo(*m_object, {}, utModified);
    // The stored form leaves out the thumbnail, which may be newer than the copy.
    TMemoryStream edited(m_unchanged);
    show->BeginUpdate();
    Succeeds([&] { return m_object->LoadFromStream(edited); });
    show->EndUpdate();
    m_object->Change({uimContentChanged}, this);
}

}  // namespace Lumora

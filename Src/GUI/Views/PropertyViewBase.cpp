/*
 * Keeps a property view in step with the objects that the host reports as active, and brackets its
 * edits into undo steps. InitSlideShow and ActiveObjectsChanged filter the host's list into
 * guarded pointers, take the first as the active object and call UpdateView. The interface base
 * builds on that: its UpdateView decides between the editor panel and a message, and its
 * SlideShowModified lets go of an object that has left the document.
 */
#include "GUI/Views/PropertyViewBase.h"

#include "GUI/Views/LiveObjects.h"

#include <QFrame>
#include <QLabel>
#include <QVBoxLayout>

#include <unordered_set>

namespace Lumora {

void TSlideShowObjectPropertyViewBase::InitSlideShow(TSlideShow* slideShow, TSlideShowObjectList* activeObjects)
{
    Inherited::InitSlideShow(slideShow, activeObjects);
    // Without a document, nothing tells what is left of the list.
    TakeReportedObjects(false);
    m_activeObject = LiveActiveObjects().First();
    UpdateView();
}

void TSlideShowObjectPropertyViewBase::TakeReportedObjects(bool allWithoutSlideShow)
{
    m_reportedObjects.clear();
    const TSlideShowObjectList* active = ActiveObjects();
    if (!active || active->Empty())
        return;
    if (!SlideShow()) {
        if (allWithoutSlideShow)
            m_reportedObjects.assign(active->begin(), active->end());
        return;
    }
    // The list may name objects that have been deleted, or that are left from another document, so its entries are
    // only compared until they are known to live.
    TSlideShowObjectRefList all;
    all.AddObjectsFlat(SlideShow()->Objects);
    const std::unordered_set live(all.begin(), all.end());
    // The order of the host's list is kept, so the first entry that survives becomes the active
    // object: if the first of three is deleted, it is the second.
    std::ranges::copy_if(*active, std::back_inserter(m_reportedObjects),
                         [&](TSlideShowObject* object) { return live.contains(object); });
}

void TSlideShowObjectPropertyViewBase::ActiveObjectsChanged(ISlideShowControl*)
{
    TakeReportedObjects(true);
    TSlideShowObject* first = LiveActiveObjects().First();
    // A null first never counts as unchanged, so an emptied selection still reaches UpdateView and
    // the view does not go on showing the old object.
    if (first && first == m_activeObject)
        return;
    m_activeObject = first;
    UpdateView();
}

TSlideShowObjectRefList TSlideShowObjectPropertyViewBase::LiveActiveObjects() const
{
    TSlideShowObjectRefList objects;
    for (TSlideShowObject* object : m_reportedObjects) {
        if (object && (!SlideShow() || IsInSlideShow(object, *SlideShow())))
            objects.Add(object);
    }
    return objects;
}

void TSlideShowObjectPropertyViewBase::BeginUpdate(const QString& caption)
{
    // Only level 0 records, and before the caller changes anything: two nested calls leave one
    // undo step and a level of 2. The level rises even without a document, so each BeginUpdate
    // needs its EndUpdate.
    if (m_updateLevel == 0 && SlideShow()) {
        if (const TSlideShowObjectRefList objects = LiveActiveObjects(); !objects.Empty())
            SlideShow()->UndoList.CreateUndo(objects, caption, utModified);
    }
    ++m_updateLevel;
}

TSlideShowObjectPropertyInterfaceBase::TSlideShowObjectPropertyInterfaceBase(QWidget* owner)
    : TSlideShowObjectPropertyViewBase(owner), NotSupportedLabel(new QLabel(this)), MainPanel(new QFrame(this))
{
    NotSupportedLabel->setAlignment(Qt::AlignCenter);
    NotSupportedLabel->setTextFormat(Qt::PlainText);
    NotSupportedLabel->setWordWrap(true);
    MainPanel->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    for (QVBoxLayout* box : {new QVBoxLayout(this), new QVBoxLayout(MainPanel)}) {
        box->setContentsMargins({});
        box->setSpacing(0);
    }
    layout()->addWidget(NotSupportedLabel);
    layout()->addWidget(MainPanel);
    ShowEditor(false, {});
}

void TSlideShowObjectPropertyInterfaceBase::ShowEditor(bool visible, const QString& message)
{
    NotSupportedLabel->setText(message);
    NotSupportedLabel->setVisible(!visible);
    MainPanel->setVisible(visible);
}

bool TSlideShowObjectPropertyInterfaceBase::CheckSupported()
{
    const std::optional<QString> message = NotSupported();
    ShowEditor(!message, message.value_or(QString()));
    return !message;
}

void TSlideShowObjectPropertyInterfaceBase::UpdateView()
{
    // Set before the check, as NotSupported() may look at SupportedObject(); taken back when the
    // check fails.
    m_supportedObject = ActiveObject();
    if (!m_supportedObject)
        ShowEditor(false, {});
    else if (!CheckSupported())
        m_supportedObject = nullptr;
}

void TSlideShowObjectPropertyInterfaceBase::SlideShowModified()
{
    // The records do not name the children of a deleted group, and they name an object that has only moved.
    if (SlideShow() && !IsInSlideShow(ActiveObject(), *SlideShow())) {
        // UpdateView reads ActiveObject() again, so the object has to be forgotten first or it
        // would be taken up once more.
        ForgetActiveObject();
        UpdateView();
    }
}

}  // namespace Lumora

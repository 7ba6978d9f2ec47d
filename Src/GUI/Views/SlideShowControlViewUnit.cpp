/*
 * Keeps the document binding and the handlers that a host gives a view, and passes changes and
 * double clicks on with the view as sender; without a handler nothing happens.
 */
#include "GUI/Views/SlideShowControlViewUnit.h"

namespace Lumora {

namespace {

constexpr QSize DefaultSize(284, 211);

}  // namespace

TSlideShowControlView::TSlideShowControlView(QWidget* owner) : TView(owner)
{
    resize(DefaultSize);
}

void TSlideShowControlView::InitSlideShow(TSlideShow* slideShow, TSlideShowObjectList* activeObjects)
{
    m_slideShow = slideShow;
    m_activeObjects = activeObjects;
}

void TSlideShowControlView::SetOnGetToolBoxPreset(TSlideShowControlOnGetToolBoxPresetEvent handler)
{
    m_onGetToolBoxPreset = std::move(handler);
}

// The base class handles the focus first, so a descendant's FrameEnter runs after that.
void TSlideShowControlView::DoEnter()
{
    Inherited::DoEnter();
    FrameEnter();
}

void TSlideShowControlView::ActiveObjectsChangedEvent()
{
    if (m_onActiveChange)
        m_onActiveChange(this);
}

void TSlideShowControlView::SlideShowChangedEvent()
{
    if (m_onChanged)
        m_onChanged(this);
}

void TSlideShowControlView::DoubleClick()
{
    if (m_onDoubleClick)
        m_onDoubleClick(this);
}

}  // namespace Lumora

#pragma once

#include "Chore/Document/SlideShow.h"
#include "GUI/Docking/View.h"
#include "GUI/Views/SlideShowControlInterfaces.h"

namespace Lumora {

/// Base of the views that show a document. It keeps the binding and the events; what to do about a change is left to
/// its descendants.
class TSlideShowControlView : public TView, public virtual ISlideShowControl {
    LUMORA_CLASS(TSlideShowControlView, TView)
public:
    explicit TSlideShowControlView(QWidget* owner = nullptr);

    /// Null while the view is unbound.
    TSlideShow* SlideShow() const { return m_slideShow; }
    /// The objects that the property views edit; the first is "the" active one. Null while the view is unbound.
    TSlideShowObjectList* ActiveObjects() const { return m_activeObjects; }

    void SlideShowModified() override {}
    void SlideShowPropertiesModified() override {}
    void ProgramPropertiesModified() override {}
    void SelectionChanged(ISlideShowTreeControl*) override {}
    void ActiveObjectsChanged(ISlideShowControl*) override {}
    void InitSlideShow(TSlideShow* slideShow, TSlideShowObjectList* activeObjects) override;
    TObject* GetImplementingObject() override { return this; }

    void SetOnEnter(TSlideShowControlEvent handler) override { m_onEnter = std::move(handler); }
    TSlideShowControlEvent GetOnEnter() const override { return m_onEnter; }
    void SetOnSlideShowChanged(TSlideShowControlEvent handler) override { m_onChanged = std::move(handler); }
    TSlideShowControlEvent GetOnSlideShowChanged() const override { return m_onChanged; }
    void SetOnActiveObjectsChange(TSlideShowControlEvent handler) override { m_onActiveChange = std::move(handler); }
    TSlideShowControlEvent GetOnActiveObjectsChange() const override { return m_onActiveChange; }
    void SetOnGetFiles(TSlideShowControlOnGetFilesEvent handler) override { m_onGetFiles = std::move(handler); }
    TSlideShowControlOnGetFilesEvent GetOnGetFiles() const override { return m_onGetFiles; }
    void SetOnGetToolBoxPreset(TSlideShowControlOnGetToolBoxPresetEvent handler) override;
    TSlideShowControlOnGetToolBoxPresetEvent GetOnGetToolBoxPreset() const override { return m_onGetToolBoxPreset; }
    void SetOnDoubleClickSlideShowObject(TNotifyEvent handler) override { m_onDoubleClick = std::move(handler); }
    TNotifyEvent GetOnDoubleClickSlideShowObject() const override { return m_onDoubleClick; }

    /// The focus has come into the view.
    virtual void FrameEnter() {}

protected:
    void DoEnter() override;

    /// @name Firing the events
    /// @{
    virtual void ActiveObjectsChangedEvent();
    virtual void SlideShowChangedEvent();
    virtual void DoubleClick();
    /// @}

private:
    TGuardedPtr<TSlideShow> m_slideShow;
    TGuardedPtr<TSlideShowObjectList> m_activeObjects;
    TSlideShowControlEvent m_onEnter;
    TSlideShowControlEvent m_onChanged;
    TSlideShowControlEvent m_onActiveChange;
    TSlideShowControlOnGetFilesEvent m_onGetFiles;
    TSlideShowControlOnGetToolBoxPresetEvent m_onGetToolBoxPreset;
    TNotifyEvent m_onDoubleClick;
};

}  // namespace Lumora

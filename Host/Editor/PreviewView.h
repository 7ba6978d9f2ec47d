#pragma once

#include "GUI/Docking/ViewPlugin.h"
#include "GUI/Views/SlideShowControlViewUnit.h"

namespace Lumora {

class TSlideBox;
class TTransitionPropertyFrame;

/// Shows the active object on its slide, with its transition below.
///
/// It works on a copy. So the document holds no loaded pictures, and a finished edit can be compared with what was
/// before: it becomes one undo step, and only when it has changed something.
class TPreviewView : public TSlideShowControlView {
    LUMORA_CLASS(TPreviewView, TSlideShowControlView)
public:
    TSlideBox* const SlideBox;
    TTransitionPropertyFrame* const TransitionFrame;

    explicit TPreviewView(QWidget* owner = nullptr);
    ~TPreviewView() override;

    QString Caption() const override;
    void ActiveObjectsChanged(ISlideShowControl* sender) override;
    void SlideShowModified() override;

private:
    void ShowObject(TSlideShowObject* object);
    void ShowTransition();
    void Commit();

    TGuardedPtr<TSlideShowObject> m_object;
    std::unique_ptr<TSlideShowObject> m_copy;
    /// The copy's stored form when it last agreed with the object.
    QByteArray m_unchanged;
};

class TPreviewViewPlugin : public TViewPlugin {
    LUMORA_CLASS(TPreviewViewPlugin, TViewPlugin)
public:
    const TClass* ViewClass() const override { return TPreviewView::Class(); }
};

}  // namespace Lumora

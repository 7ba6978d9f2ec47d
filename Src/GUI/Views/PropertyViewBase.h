#pragma once

#include "GUI/Views/SlideShowControlViewUnit.h"

class QFrame;
class QLabel;

namespace Lumora {

/// Base of the views that show a property of the first active object, and edit it for all active objects.
class TSlideShowObjectPropertyViewBase : public TSlideShowControlView {
    LUMORA_CLASS(TSlideShowObjectPropertyViewBase, TSlideShowControlView)
public:
    using TSlideShowControlView::TSlideShowControlView;

    /// The first active object; null when there is none, or when it has been deleted.
    TSlideShowObject* ActiveObject() const { return m_activeObject; }

    void InitSlideShow(TSlideShow* slideShow, TSlideShowObjectList* activeObjects) override;
    void ActiveObjectsChanged(ISlideShowControl* sender) override;

    /// @name Brackets an edit; the outermost records one undo step with all active objects
    /// @{
    virtual void BeginUpdate(const QString& caption);
    virtual void EndUpdate() { m_updateLevel = std::max(0, m_updateLevel - 1); }
    int UpdateLevel() const { return m_updateLevel; }
    /// @}

    virtual void UpdateView() {}

protected:
    /// The host's list may still name objects that have been deleted; this one does not.
    TSlideShowObjectRefList LiveActiveObjects() const;
    void ForgetActiveObject() { m_activeObject = nullptr; }

private:
    /// Those of the host's list that are part of the document; without one, all of them or none.
    void TakeReportedObjects(bool allWithoutSlideShow);

    std::vector<TGuardedPtr<TSlideShowObject>> m_reportedObjects;
    TGuardedPtr<TSlideShowObject> m_activeObject;
    int m_updateLevel = 0;
};

/// A property view that shows a message in place of its editor when the object lacks the property.
class TSlideShowObjectPropertyInterfaceBase : public TSlideShowObjectPropertyViewBase {
    LUMORA_CLASS(TSlideShowObjectPropertyInterfaceBase, TSlideShowObjectPropertyViewBase)
public:
    QLabel* const NotSupportedLabel;
    /// A descendant adds its editor to the panel's layout.
    QFrame* const MainPanel;

    explicit TSlideShowObjectPropertyInterfaceBase(QWidget* owner = nullptr);

    /// The active object when the view can show it, otherwise null.
    TSlideShowObject* SupportedObject() const { return m_supportedObject; }
    /// Why SupportedObject() cannot be shown; nothing when it can.
    virtual std::optional<QString> NotSupported() const { return std::nullopt; }
    /// Shows either the editor or the message.
    virtual bool CheckSupported();

    void SlideShowModified() override;
    void UpdateView() override;

private:
    void ShowEditor(bool visible, const QString& message);

    TGuardedPtr<TSlideShowObject> m_supportedObject;
};

}  // namespace Lumora

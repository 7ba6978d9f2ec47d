#pragma once

#include "Chore/Document/Updates.h"

#include <QWidget>

namespace Lumora {

class TSlideShow;
class TSlideShowObjectList;
class TTarvoSpinEdit;
class TTransitionPlugin;

/// Base of a host's frames that edit objects.
class TSlideShowObjectPropertyFrame : public QWidget, public TObject {
    LUMORA_CLASS(TSlideShowObjectPropertyFrame, TObject)
public:
    /// The edited objects, and their document.
    TGuardedPtr<TSlideShowObjectList> SlideShowObjects;
    TGuardedPtr<TSlideShow> SlideShow;

    explicit TSlideShowObjectPropertyFrame(QWidget* parent = nullptr);

    /// Comes before a value is written into the objects. The outermost call records an undo step.
    void BeginUpdate(const QString& caption);
    void EndUpdate() { m_updateCount = std::max(m_updateCount - 1, 0); }
    int UpdateCount() const { return m_updateCount; }

    /// Shows the objects' values.
    virtual void UpdateFrame() {}
    /// The frame's owner passes on every change record; what others did to an object's content is shown.
    virtual void DoOnSlideShowModified(TObject* sender, const TUpdateItem& item);

private:
    int m_updateCount = 0;
};

/// Edits what every transition has: its duration. An edit is written straight into the transition and told to nobody.
class TTransitionPropertyFrame : public QWidget, public TObject {
    LUMORA_CLASS(TTransitionPropertyFrame, TObject)
public:
    /// In seconds.
    TTarvoSpinEdit* const DurationEdit;

    explicit TTransitionPropertyFrame(QWidget* parent = nullptr);

    TTransitionPlugin* Transition() const;
    /// Null for none. UpdateFrame shows it.
    virtual void SetTransition(TTransitionPlugin* value);
    virtual void UpdateFrame();

private:
    void DurationEditChange();

    TGuardedPtr<TTransitionPlugin> m_transition;
};

}  // namespace Lumora

namespace Lumora::PropertyFrames {

void StartUp();
void ShutDown();

}  // namespace Lumora::PropertyFrames

#pragma once

#include "Chore/Core/Plugins.h"
#include "Chore/Document/OwningList.h"

#include <optional>

namespace Lumora {

class TCustomSlideShowPlayer;
class TProperties;
class TQBFStreamWinTypes;
class TSlideShowObject;
class TSlideShowObjectEvent;

/// What events and actions have in common: they are plug-ins that may carry a settings group.
class TConfigurablePlugin : public TInterfacedPlugin {
    LUMORA_CLASS(TConfigurablePlugin, TInterfacedPlugin)
public:
    ~TConfigurablePlugin() override;

    /// @name Class functions
    /// @{
    virtual const TClass* PropertiesClass() const { return nullptr; }
    virtual QString CodeName() const { return Caption(); }
    /// @}

    /// Null when the class has no settings, and after a stored record without any.
    TProperties* Properties() const;
    template <typename T>
    T* PropertiesAs() const
    {
        return dynamic_cast<T*>(Properties());
    }

    void Assign(const TPlugin& source) override;
    virtual bool SaveToQBFStream(TQBFStreamWinTypes& stream) const;
    virtual bool LoadFromQBFStream(TQBFStreamWinTypes& stream);

protected:
    TConfigurablePlugin();

private:
    // Made on first use, as a constructor cannot ask for PropertiesClass.
    mutable std::optional<std::unique_ptr<TProperties>> m_properties;
};

/// Events or actions, stored by their class names. Those of classes that are not registered are skipped.
template <typename T>
class TConfigurablePluginList : public TOwningList<T> {
public:
    void Assign(const TConfigurablePluginList& source);
    bool SaveToQBFStream(TQBFStreamWinTypes& stream) const;
    bool LoadFromQBFStream(TQBFStreamWinTypes& stream);
};

/// Something that an event sets off.
class TSlideShowObjectEventAction : public TConfigurablePlugin {
    LUMORA_CLASS(TSlideShowObjectEventAction, TConfigurablePlugin)
public:
    QString Copyright() const override;
    /// Class function: the event classes that an editor can attach the action to.
    virtual TClassList SupportedEvents() const { return {}; }

    virtual void Execute(TCustomSlideShowPlayer& player, TSlideShowObject& object, TSlideShowObjectEvent& event);
};

class TSlideShowObjectEventActionList : public TConfigurablePluginList<TSlideShowObjectEventAction> {};

/// Something that happens to an object while the show plays.
class TSlideShowObjectEvent : public TConfigurablePlugin {
    LUMORA_CLASS(TSlideShowObjectEvent, TConfigurablePlugin)
public:
    /// Null when there are none.
    TSlideShowObjectEventActionList* Actions() const { return m_actions.get(); }
    /// A new, empty list in place of the present one.
    TSlideShowObjectEventActionList& CreateActions();

    /// Copies what is particular to the kind of event.
    virtual void AssignEventData(const TSlideShowObjectEvent& /*source*/) {}
    void Assign(const TPlugin& source) override;
    bool SaveToQBFStream(TQBFStreamWinTypes& stream) const override;
    bool LoadFromQBFStream(TQBFStreamWinTypes& stream) override;

private:
    std::unique_ptr<TSlideShowObjectEventActionList> m_actions;
};

class TSlideShowObjectEventList : public TConfigurablePluginList<TSlideShowObjectEvent> {
public:
    /// The first event of exactly that class; null when there is none.
    TSlideShowObjectEvent* CheckEvent(const TClass* eventClass) const;
};

extern template class TConfigurablePluginList<TSlideShowObjectEventAction>;
extern template class TConfigurablePluginList<TSlideShowObjectEvent>;

class TSlideShowObjectEventObjectStarted : public TSlideShowObjectEvent {
    LUMORA_CLASS(TSlideShowObjectEventObjectStarted, TSlideShowObjectEvent)
public:
    QString Caption() const override;
    QString Description() const override;
};

class TSlideShowObjectEventObjectFinished : public TSlideShowObjectEvent {
    LUMORA_CLASS(TSlideShowObjectEventObjectFinished, TSlideShowObjectEvent)
public:
    QString Caption() const override;
    QString Description() const override;
};

/// Happens once, some time after its object's start. Neither field is stored.
class TSlideShowObjectEventTimer : public TSlideShowObjectEvent {
    LUMORA_CLASS(TSlideShowObjectEventTimer, TSlideShowObjectEvent)
public:
    /// In milliseconds.
    int Delay = -1;
    bool Fired = false;

    QString Caption() const override;
    void AssignEventData(const TSlideShowObjectEvent& source) override;
};

}  // namespace Lumora

namespace Lumora::SlideShowObjectEvents {

void StartUp();
void ShutDown();

}  // namespace Lumora::SlideShowObjectEvents

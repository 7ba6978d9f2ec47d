/*
 * Implements the events of an object and the actions they set off, with their settings, copying
 * and storage. Events and actions share a base that makes its settings group on demand, and a list
 * template that stores each item under its class name and creates it again from that name. An
 * event's record holds its actions first and its settings after them. StartUp and ShutDown
 * register and unregister the event classes, and loading finds only registered ones.
 */
#include "Chore/Document/SlideShowObjectEvents.h"

#include "Chore/Core/QBFStreamWinTypes.h"
#include "Chore/Core/SlideShowConsts.h"
#include "Chore/Core/SlideShowGlobals.h"

#include <algorithm>

namespace Lumora {

namespace {

constexpr TResourceString _sStartedCaption{"Objekt gestartet"};
constexpr TResourceString _sStartedDescription{
    "Das Ereignis tritt einmal auf, wenn das aktuelle Objekt vom Lumora-Player gestartet wurde."};
constexpr TResourceString _sFinishedCaption{"Objekt beendet"};
constexpr TResourceString _sFinishedDescription{
    "Das Ereignis tritt einmal auf, wenn das aktuelle Objekt vom Lumora-Player beendet wurde."};
constexpr TResourceString _sTimerCaption{"Timer"};

// Both StartUp and ShutDown take their classes from here, so a new event class needs adding only
// once.
TClassList EventClasses()
{
    return {TSlideShowObjectEventObjectStarted::Class(), TSlideShowObjectEventObjectFinished::Class(),
            TSlideShowObjectEventTimer::Class()};
}

}  // namespace

TConfigurablePlugin::TConfigurablePlugin() = default;

TConfigurablePlugin::~TConfigurablePlugin() = default;

TProperties* TConfigurablePlugin::Properties() const
{
    // The optional has three states: unset means not asked for yet, a null pointer means settled
    // as having none, and otherwise it holds the group. Only the unset state creates anything, so
    // a null left by loading or copying stays null.
    if (!m_properties)
        m_properties = PropertiesClass() ? PropertiesClass()->Create<TProperties>() : nullptr;
    return m_properties->get();
}

void TConfigurablePlugin::Assign(const TPlugin& source)
{
    Inherited::Assign(source);
    const auto* other = dynamic_cast<const TConfigurablePlugin*>(&source);
    if (!other || other == this)
        return;
    // A record stored without the settings of its kind stays one in a copy, and a copy of one with them has them.
    if (other->PropertiesClass() && !other->Properties()) {
        // Assigning a null pointer sets the optional, whereas reset would let the next Properties
        // call make a default group.
        m_properties = nullptr;
        return;
    }
    // This side may have been settled as having none. Unsetting it lets the next Properties call
    // make a group that can receive the values.
    if (other->Properties() && !Properties())
        m_properties.reset();
    if (other->Properties() && Properties())
        Properties()->Assign(*other->Properties());
}

bool TConfigurablePlugin::SaveToQBFStream(TQBFStreamWinTypes& stream) const
{
    return Succeeds([&] {
        // The number tells the reader whether a settings record follows.
        stream.WriteInteger(Properties() ? 1 : 0);
        return !Properties() || Properties()->SaveToQBFStream(stream);
    });
}

bool TConfigurablePlugin::LoadFromQBFStream(TQBFStreamWinTypes& stream)
{
    return Succeeds([&] {
        if (stream.ReadInteger() == 0) {
            m_properties = nullptr;
            return true;
        }
        // Dropping the old group makes the record load into a fresh one with default values. When
        // the class has no settings group, a record that announces one makes the load fail.
        m_properties.reset();
        return Properties() && Properties()->LoadFromQBFStream(stream);
    });
}

template <typename T>
void TConfigurablePluginList<T>::Assign(const TConfigurablePluginList& source)
{
    // Clearing first would destroy the items that are about to be copied.
    if (&source == this)
        return;
    this->Clear();
    // Each item is created in its actual class, so a list can hold different kinds of events or
    // actions.
    for (const auto& item : source)
        this->Add(item->ClassType()->template Create<T>()).Assign(*item);
}

template <typename T>
bool TConfigurablePluginList<T>::SaveToQBFStream(TQBFStreamWinTypes& stream) const
{
    return Succeeds([&] {
        stream.WriteInteger(this->Count());
        return std::ranges::all_of(*this, [&](const auto& item) {
            // The sub-chunk encloses name and data together, so the reader can pass over an item
            // whose class it does not know. Writing stops at the first item that fails.
            return stream.WriteSubChunk([&] {
                stream.WriteString(item->ClassName());
                return item->SaveToQBFStream(stream);
            });
        });
    });
}

template <typename T>
bool TConfigurablePluginList<T>::LoadFromQBFStream(TQBFStreamWinTypes& stream)
{
    // The old items go before anything is read, so a failed load does not bring them back.
    this->Clear();
    return Succeeds([&] {
        for (int count = stream.ReadCount(sizeof(int)); count > 0; --count) {
            stream.ReadSubChunk([&] {
                // One that cannot read its record is kept.
                if (auto item = CreateByName<T>(stream.ReadString()))
                    this->Add(std::move(item)).LoadFromQBFStream(stream);
            });
        }
    });
}

// The template bodies are in this source file and the header declares these instantiations extern,
// so a list of another element type needs its own line here, below the definitions.
template class TConfigurablePluginList<TSlideShowObjectEventAction>;
template class TConfigurablePluginList<TSlideShowObjectEvent>;

QString TSlideShowObjectEventAction::Copyright() const
{
    return SlideShowConsts::_sCopyright;
}

void TSlideShowObjectEventAction::Execute(TCustomSlideShowPlayer&, TSlideShowObject&, TSlideShowObjectEvent&) {}

// The former list is destroyed, so a pointer obtained from Actions before this call is no longer
// valid.
TSlideShowObjectEventActionList& TSlideShowObjectEvent::CreateActions()
{
    m_actions = std::make_unique<TSlideShowObjectEventActionList>();
    return *m_actions;
}

void TSlideShowObjectEvent::Assign(const TPlugin& source)
{
    const auto* event = dynamic_cast<const TSlideShowObjectEvent*>(&source);
    // An event must not copy itself, since CreateActions would destroy the list that is then read.
    // A source that is no event changes nothing, not even the settings.
    if (!event || event == this)
        return;
    if (event->m_actions)
        CreateActions().Assign(*event->m_actions);
    else
        m_actions.reset();
    Inherited::Assign(source);
    AssignEventData(*event);
}

bool TSlideShowObjectEvent::SaveToQBFStream(TQBFStreamWinTypes& stream) const
{
    // An event without actions is written as an empty list, so the record has the same layout
    // either way.
    const TSlideShowObjectEventActionList none;
    return (m_actions ? *m_actions : none).SaveToQBFStream(stream) && Inherited::SaveToQBFStream(stream);
}

bool TSlideShowObjectEvent::LoadFromQBFStream(TQBFStreamWinTypes& stream)
{
    const bool read = CreateActions().LoadFromQBFStream(stream) && Inherited::LoadFromQBFStream(stream);
    // An empty list becomes null again, as it was before saving. This happens after a failed read
    // too, which is why the result is kept first.
    if (m_actions->Empty())
        m_actions.reset();
    return read;
}

TSlideShowObjectEvent* TSlideShowObjectEventList::CheckEvent(const TClass* eventClass) const
{
    // Class pointers are compared, so an event of a derived class does not match.
    const auto found = std::ranges::find(*this, eventClass, &TSlideShowObjectEvent::ClassType);
    return found == end() ? nullptr : found->get();
}

QString TSlideShowObjectEventObjectStarted::Caption() const
{
    return _sStartedCaption;
}

QString TSlideShowObjectEventObjectStarted::Description() const
{
    return _sStartedDescription;
}

QString TSlideShowObjectEventObjectFinished::Caption() const
{
    return _sFinishedCaption;
}

QString TSlideShowObjectEventObjectFinished::Description() const
{
    return _sFinishedDescription;
}

QString TSlideShowObjectEventTimer::Caption() const
{
    return _sTimerCaption;
}

// Another kind of event leaves both fields alone. Fired is copied as well, so the copy of a timer
// that has gone off counts as gone off.
void TSlideShowObjectEventTimer::AssignEventData(const TSlideShowObjectEvent& source)
{
    if (const auto* timer = dynamic_cast<const TSlideShowObjectEventTimer*>(&source)) {
        Delay = timer->Delay;
        Fired = timer->Fired;
    }
}

void SlideShowObjectEvents::StartUp()
{
    SlideShowGlobals::SlideShowPlugins->RegisterPluginsAndClasses(EventClasses());
}

void SlideShowObjectEvents::ShutDown()
{
    SlideShowGlobals::SlideShowPlugins->UnregisterPlugins(EventClasses());
}

}  // namespace Lumora

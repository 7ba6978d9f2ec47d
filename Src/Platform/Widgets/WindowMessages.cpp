/*
 * Carries numbered messages as Qt events. A number gets its event type from one shared table when
 * its first message is built, and removal finds the types in the same table. A mutex guards it,
 * since messages are posted from any thread.
 */
#include "Platform/Widgets/WindowMessages.h"

#include <QCoreApplication>

#include <map>
#include <mutex>

namespace Lumora {

namespace {

/// Every message number has an event type of its own, since Qt removes queued events by type.
class TEventTypes {
public:
    QEvent::Type Of(Cardinal msg)
    {
        const std::scoped_lock lock(m_mutex);
        const auto [entry, added] = m_types.try_emplace(msg);
        // A registered type stays taken, and Qt's range of them is limited, so each new number
        // uses one up for good.
        if (added)
            entry->second = QEvent::Type(QEvent::registerEventType());
        return entry->second;
    }

    // Returns a copy, so that the caller can go through it without holding the lock.
    std::map<Cardinal, QEvent::Type> All()
    {
        const std::scoped_lock lock(m_mutex);
        return m_types;
    }

private:
    std::mutex m_mutex;
    std::map<Cardinal, QEvent::Type> m_types;
};

TEventTypes& EventTypes()
{
    static TEventTypes types;
    return types;
}

}  // namespace

TWindowMessage::TWindowMessage(Cardinal msg, qintptr wParam, qintptr lParam)
    : QEvent(EventTypes().Of(msg)), Msg(msg), WParam(wParam), LParam(lParam)
{
}

TWindowMessage* TWindowMessage::From(QEvent* event)
{
    // Other event classes use this range too, so the cast decides; the comparison merely spares
    // Qt's own events the cast.
    return event->type() >= QEvent::User ? dynamic_cast<TWindowMessage*>(event) : nullptr;
}

void PostMessage(QObject* receiver, Cardinal msg, qintptr wParam, qintptr lParam)
{
    // The queue takes ownership and deletes the event, which must therefore be on the heap.
    QCoreApplication::postEvent(receiver, new TWindowMessage(msg, wParam, lParam));
}

qintptr SendMessage(QObject* receiver, Cardinal msg, qintptr wParam, qintptr lParam)
{
    TWindowMessage message(msg, wParam, lParam);
    QCoreApplication::sendEvent(receiver, &message);
    return message.Result;
}

void RemovePostedMessages(QObject* receiver, Cardinal first, Cardinal last)
{
    for (const auto& [msg, type] : EventTypes().All()) {
        if (msg >= first && msg <= last)
            QCoreApplication::removePostedEvents(receiver, type);
    }
}

}  // namespace Lumora

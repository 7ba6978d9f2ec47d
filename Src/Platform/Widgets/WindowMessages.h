#pragma once

#include "Platform/Runtime/Numbers.h"

#include <QEvent>

class QObject;

namespace Lumora {

/// The first message number that a receiver may give a meaning of its own.
inline constexpr Cardinal WM_USER = 0x0400;

/// A numbered message with two parameters. It arrives in the receiver's `event` and `customEvent`.
class TWindowMessage : public QEvent {
public:
    const Cardinal Msg;
    const qintptr WParam;
    const qintptr LParam;
    /// The receiver's answer to SendMessage.
    qintptr Result = 0;

    explicit TWindowMessage(Cardinal msg, qintptr wParam = 0, qintptr lParam = 0);

    /// Null for any other event.
    static TWindowMessage* From(QEvent* event);
};

/// Queues a message; from any thread. It is dropped when the receiver is destroyed first.
void PostMessage(QObject* receiver, Cardinal msg, qintptr wParam = 0, qintptr lParam = 0);

/// Delivers a message at once and returns its Result.
qintptr SendMessage(QObject* receiver, Cardinal msg, qintptr wParam = 0, qintptr lParam = 0);

/// Drops the receiver's queued messages with numbers from first to last.
void RemovePostedMessages(QObject* receiver, Cardinal first, Cardinal last);

}  // namespace Lumora

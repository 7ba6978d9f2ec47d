#include "MiscUnits/SystemTools.h"

#include "MiscUnits/RectTools.h"

#include <QApplication>
#include <QPainter>
#include <QPointer>
#include <QWidget>

#include <array>
#include <cstring>
#include <span>

namespace Lumora::Tools {

namespace {

constexpr std::array MouseEvents{QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick,
                                 QEvent::MouseMove, QEvent::Wheel};
constexpr std::array KeyboardEvents{QEvent::KeyPress, QEvent::KeyRelease};

/// While it lives, events of the given types reach neither the window nor the controls in it.
class TEventSink : public QObject {
public:
    TEventSink(QWidget* window, std::span<const QEvent::Type> types) : m_window(window), m_types(types)
    {
        QApplication::instance()->installEventFilter(this);
    }

    bool eventFilter(QObject* target, QEvent* event) override
    {
        if (std::ranges::count(m_types, event->type()) == 0 || !m_window)
            return false;
        const auto* control = qobject_cast<QWidget*>(target);
        return control == m_window || m_window->isAncestorOf(control);
    }

private:
    QPointer<QWidget> m_window;
    std::span<const QEvent::Type> m_types;
};

TRegistry OpenForReading(Cardinal root, const QString& key)
{
    TRegistry registry(root);
    registry.OpenKeyReadOnly(key);
    return registry;
}

}  // namespace

int RegReadInteger(Cardinal root, const QString& key, const QString& name, int defaultValue)
{
    return OpenForReading(root, key).ReadInteger(name).value_or(defaultValue);
}

bool RegReadBool(Cardinal root, const QString& key, const QString& name, bool defaultValue)
{
    return RegReadInteger(root, key, name, defaultValue) != 0;
}

QString RegReadString(Cardinal root, const QString& key, const QString& name, const QString& defaultValue)
{
    const std::optional<QString> text = OpenForReading(root, key).ReadString(name);
    return text ? text->left(text->indexOf(QChar())) : defaultValue;
}

void KillMouseMessages(QWidget* window)
{
    const TEventSink mouse(window, MouseEvents);
    QApplication::processEvents();
}

void KillKeyboardMessages(QWidget* window)
{
    const TEventSink keyboard(window, KeyboardEvents);
    QApplication::processEvents();
}

void KillMouseKeyBoardMessages(QWidget* window)
{
    const TEventSink keyboard(window, KeyboardEvents);
    KillMouseMessages(window);
}

void ProcessComponentMessages(QWidget* window)
{
    // A control that an event destroys is asked no more.
    QList<QPointer<QWidget>> controls{window};
    for (QWidget* control : window->findChildren<QWidget*>())
        controls << control;
    for (const QPointer<QWidget>& control : std::as_const(controls)) {
        if (control)
            QApplication::sendPostedEvents(control);
    }
}

void BringWindowToForeground(QWidget* window)
{
    window->raise();
    window->activateWindow();
}

void SetClipRect(QPainter& painter, const TRect& rect)
{
    painter.setClipRect(ToQRect(RectTools::CorrectRect(rect)));
}

void ZeroMem32(void* memory, int count)
{
    if (count > 0)
        std::memset(memory, 0, count * sizeof(Cardinal));
}

void MoveMem32(const void* source, void* dest, int count)
{
    if (count > 0)
        std::memmove(dest, source, count * sizeof(Cardinal));
}

void Nop() {}

}  // namespace Lumora::Tools

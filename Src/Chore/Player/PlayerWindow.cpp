/*
 * Provides the window that a slide show plays in and the modal loop that drives it.
 * InitPlayerWindow comes first and sets the size and the paint box; PlayModal then shows the
 * window, starts the player and takes turns between the message loop handler and Qt's events until
 * ModalResult is set. Qt events for the window and its paint box are translated into window
 * messages, which a hook may take before the window acts on them. WaitUntilExposed serves other
 * windows too.
 */
#include "Chore/Player/PlayerWindow.h"

#include "Chore/Core/Debug.h"
#include "Chore/Document/SlideShow.h"
#include "Chore/Document/SlideShowProperties.h"
#include "Chore/Player/PlayerProperties.h"
#include "Chore/Player/SlideShowPlayer.h"
#include "MiscUnits/RectTools.h"
#include "Platform/Desktop/WindowFrame.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QDeadlineTimer>
#include <QDrag>
#include <QKeyEvent>
#include <QPointer>
#include <QScopeGuard>
#include <QScreen>
#include <QThread>
#include <QTimer>
#include <QWindow>

namespace Lumora {

namespace {

constexpr QRect DefaultBounds(344, 234, 521, 372);
constexpr QRect DefaultPaintBoxBounds(16, 16, 301, 189);
constexpr std::chrono::seconds ExposeTimeout{1};

constexpr TResourceString _sPlayerWindowCaption{"Lumora-Player"};
constexpr TResourceString _sCannotShowModal{"Aus einem sichtbaren Fenster kann kein modales gemacht werden"};

// Gives 0 for a key without a counterpart. Digits and letters pass unchanged, as Qt uses their
// upper-case character codes, and function keys keep their distance from F1: F5 becomes VK_F1 + 4.
int VirtualKey(int key)
{
    constexpr std::pair<Qt::Key, TVirtualKey> Named[] = {
        {Qt::Key_Return, VK_RETURN}, {Qt::Key_Enter, VK_RETURN}, {Qt::Key_Escape, VK_ESCAPE},
        {Qt::Key_Space, VK_SPACE},   {Qt::Key_PageUp, VK_PRIOR}, {Qt::Key_PageDown, VK_NEXT},
        {Qt::Key_End, VK_END},       {Qt::Key_Home, VK_HOME},    {Qt::Key_Left, VK_LEFT},
        {Qt::Key_Up, VK_UP},         {Qt::Key_Right, VK_RIGHT},  {Qt::Key_Down, VK_DOWN}};
    for (const auto& [qtKey, virtualKey] : Named) {
        if (key == qtKey)
            return virtualKey;
    }
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
        return VK_F1 + (key - Qt::Key_F1);
    return (key >= '0' && key <= '9') || (key >= 'A' && key <= 'Z') ? key : 0;
}

/// Offers an event that is a message, or stands for one, to a window procedure.
bool Dispatch(QEvent* event, const TPlayerWindowProc& procedure)
{
    bool handled = false;
    // An exception must not travel through Qt's event handling. After one, the event counts as not
    // handled and takes its usual way.
    CatchAndReport([&] {
        if (TWindowMessage* message = TWindowMessage::From(event)) {
            handled = procedure(*message);
        } else if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
            const auto* key = static_cast<QKeyEvent*>(event);
            const auto held = [key](Qt::KeyboardModifier modifier, int bit) {
                // Key messages carry the held modifiers as bits, so Shift and Control together
                // give MK_SHIFT | MK_CONTROL.
                return key->modifiers() & modifier ? bit : 0;
            };
            TWindowMessage keyMessage(event->type() == QEvent::KeyPress ? WM_KEYDOWN : WM_KEYUP, VirtualKey(key->key()),
                                      held(Qt::ShiftModifier, MK_SHIFT) | held(Qt::ControlModifier, MK_CONTROL)
                                          | held(Qt::AltModifier, MK_ALT));
            handled = procedure(keyMessage);
        }
    });
    return handled;
}

}  // namespace

TPlayerWindowForm::TPlayerWindowForm(QWidget* parent) : QWidget(parent, Qt::Window), PaintBox(this)
{
    setWindowTitle(_sPlayerWindowCaption);
    // The end of a show must not end the application, even when this is the last open window.
    setAttribute(Qt::WA_QuitOnClose, false);
    QPalette colors = palette();
    colors.setColor(QPalette::Window, Qt::black);
    setPalette(colors);
    setGeometry(DefaultBounds);
    PaintBox.setGeometry(DefaultPaintBoxBounds);
}

void TPlayerWindowForm::InitPlayerWindow(TSlideShowPlayer& player, TSlideShow& show,
                                         const TSlideShowPlayerProperties& properties)
{
    // Only the addresses are kept, so player, show and properties have to outlive their use by the
    // window. SlideShow must be set before the paint box is placed below.
    Player = &player;
    SlideShow = &show;
    PlayerProperties = &properties;
    // Chooses the screen first, since the sizes that follow are taken from it.
    if (const QWidget* active = QApplication::activeWindow())
        setScreen(active->screen());
    if (properties.FullScreen) {
        // Without a window manager, nobody else gives the window the screen's size.
        setWindowFlag(Qt::FramelessWindowHint);
        setGeometry(screen()->geometry());
        setWindowState(Qt::WindowFullScreen);
    } else {
        SetNormalWindowStyle(properties);
    }
    SetPaintBoxPosition();
    ProcessMessage();
    // The buffer is measured in device pixels, the widget in logical ones: at a ratio of 1.5, a
    // 1280 x 720 window with a 16:9 show gets a buffer of 1920 x 1080.
    PaintBox.FixBufferSize(ToQRect(FrameIn(size() * screen()->devicePixelRatio())).size());
}

void TPlayerWindowForm::SetNormalWindowStyle(const TSlideShowPlayerProperties& properties)
{
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint);
    const QRect workArea = screen()->availableGeometry();
    const QSize wanted = QSize(properties.WindowWidth, properties.WindowHeight).expandedTo({1, 1});
    // A window that cannot be resized may get a narrower frame.
    setFixedSize(wanted);
    // The frame is part of what has to fit, and of what is centred.
    const QMargins frame = Desktop::FrameMargins(*this);
    // With a work area of 1920 x 1040 at the origin, 800 x 600 wanted and a frame of 8 at the
    // sides and bottom and 30 on top, outer is 816 x 638, its corner (552, 201), and the inside
    // starts at (560, 231). A window that is too large shrinks to the work area, frame included.
    const QSize outer = wanted.grownBy(frame).boundedTo(workArea.size());
    const QSize inner = outer.shrunkBy(frame).expandedTo({1, 1});
    const QPoint corner(workArea.x() + (workArea.width() - outer.width()) / 2,
                        workArea.y() + (workArea.height() - outer.height()) / 2);
    setFixedSize(inner);
    // Placed by its inside, so that where the frame goes does not depend on what the toolkit knows of it.
    setGeometry({corner + QPoint(frame.left(), frame.top()), inner});
}

TRect TPlayerWindowForm::FrameIn(QSize area) const
{
    // Needs SlideShow. Paint box and buffer both get their shape from here, which keeps their
    // proportions alike.
    const TSlideShowProperties& settings = SlideShow->SlideShowProperties;
    // A shape without width fills the area.
    return RectTools::ProportionalScale({0, 0, settings.AspectWidth, settings.AspectHeight},
                                        {0, 0, area.width(), area.height()}, true);
}

void TPlayerWindowForm::SetPaintBoxPosition()
{
    // Resize events can arrive before InitPlayerWindow has set a show.
    if (SlideShow)
        PaintBox.setGeometry(ToQRect(FrameIn(size())));
}

void TPlayerWindowForm::SetNewWindowProcs()
{
    // PlayModal calls this at every run; Qt moves a filter that is already installed instead of
    // adding it twice.
    PaintBox.installEventFilter(this);
}

bool TPlayerWindowForm::WndProc(TWindowMessage& message)
{
    // A hook that takes WM_CLOSE keeps the window open, because ModalResult then stays as it is.
    if (m_messageHook && m_messageHook(message))
        return true;
    if (message.Msg == WM_CLOSE)
        ModalResult = mrCancel;
    return message.Msg == WM_CLOSE;
}

bool TPlayerWindowForm::PaintBoxWndProc(TWindowMessage& message)
{
    return m_messageHook && m_messageHook(message);
}

bool TPlayerWindowForm::event(QEvent* event)
{
    if (event->type() == QEvent::Close) {
        event->ignore();  // the loop hides the window
        // Sent as a message, so that closing passes through the hook and WndProc like any other
        // request.
        SendMessage(this, WM_CLOSE);
        return true;
    }
    if (event->type() == QEvent::Resize)
        CatchAndReport([this] { SetPaintBoxPosition(); });
    // Reached for a resize as well, which QWidget still has to process.
    return Dispatch(event, [this](TWindowMessage& message) { return WndProc(message); }) || QWidget::event(event);
}

bool TPlayerWindowForm::eventFilter(QObject* watched, QEvent* event)
{
    // Returning true keeps the event from the paint box.
    return watched == &PaintBox
           && Dispatch(event, [this](TWindowMessage& message) { return PaintBoxWndProc(message); });
}

bool TPlayerWindowForm::ProcessMessage()
{
    // Does not wait for events; the result tells whether there were any.
    return QAbstractEventDispatcher::instance()->processEvents(QEventLoop::AllEvents);
}

TModalResult TPlayerWindowForm::PlayModal()
{
    if (QGuiApplication::mouseButtons() != Qt::NoButton)
        QDrag::cancel();
    if (isVisible() || !isEnabled())
        throw EInvalidOperation(_sCannotShowModal);
    if (QWidget* grabber = mouseGrabber())
        grabber->releaseMouse();

    // Guarded, because that window may be destroyed during the show.
    const QPointer<QWidget> previous = QApplication::activeWindow();
    setWindowModality(Qt::ApplicationModal);
    // Runs on every way out from here, exceptions included. Whether the window was active has to
    // be asked before hide, which takes the activation away.
    const auto restore = qScopeGuard([&] {
        const bool wasActive = isActiveWindow();
        hide();
        setWindowModality(Qt::NonModal);
        if (previous && wasActive)
            previous->activateWindow();
    });

    // A result left from an earlier run would end the loop before its first turn.
    ModalResult = mrNone;
    show();
    // The show's time starts only after this, so its beginning is not lost while the window is
    // still coming up.
    WaitUntilExposed(*this);
    activateWindow();
    SetNewWindowProcs();
    if (Player)
        Player->StartSlideShow(Player->StartTime());
    if (!m_onMessageLoop)
        throw Exception("OnMessageLoop = nil!");
    RunTurns();

    Debug::dAddString("MISTBUG: Gleich fehlt das X");
    Debug::dAddString("MISTBUG: Xf");
    return ModalResult;
}

void TPlayerWindowForm::RunTurns()
{
    // Qt tells only its own loops that the application ends, so the turns run inside one.
    QEventLoop loop;
    std::exception_ptr error;
    // The timer fires once loop.exec is running, and the whole show then plays inside this one
    // callback.
    QTimer::singleShot(0, &loop, [&] {
        try {
            while (ModalResult == mrNone && loop.isRunning()) {
                m_onMessageLoop(this);
                // Gives up the processor only when there was nothing to handle.
                if (!ProcessMessage())
                    QThread::yieldCurrentThread();
                if (ModalResult != mrNone)
                    CloseModal();
            }
        } catch (...) {
            // Carried out of the callback and thrown again after exec, so that it does not pass
            // through Qt's loop.
            error = std::current_exception();
        }
        loop.quit();
    });
    loop.exec();
    if (error)
        std::rethrow_exception(error);
    // The loop was ended from outside, as when the application quits, and nobody chose a result.
    if (ModalResult == mrNone)
        ModalResult = mrCancel;
}

void TPlayerWindowForm::CloseModal()
{
    bool closes = false;
    CatchAndReport([&] { closes = CloseQuery(); });
    // A refusal resets the result, and RunTurns goes on playing. An exception in CloseQuery counts
    // as a refusal.
    if (!closes)
        ModalResult = mrNone;
}

void WaitUntilExposed(const QWidget& window)
{
    // Watches the native window through a guarded pointer, because handling events may destroy the
    // widget.
    const QPointer<QWindow> handle = window.windowHandle();
    for (const QDeadlineTimer deadline(ExposeTimeout); !deadline.hasExpired(); QThread::msleep(1)) {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        // Also gives up on a window that is gone or hidden, as it would never be exposed.
        // Otherwise the wait ends after ExposeTimeout, whether or not anything is on screen.
        if (!handle || !handle->isVisible() || handle->isExposed())
            return;
    }
}

}  // namespace Lumora

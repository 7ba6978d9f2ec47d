#pragma once

#include "Chore/Core/WinPaintBox32.h"
#include "Platform/Widgets/MessageBoxes.h"
#include "Platform/Widgets/WindowMessages.h"

#include <QWidget>

namespace Lumora {

class TSlideShow;
class TSlideShowPlayer;
class TSlideShowPlayerProperties;

/// @name The messages of a player window
/// @{
inline constexpr Cardinal WM_CLOSE = 0x0010;
/// WParam is the key, LParam the modifiers that are held.
inline constexpr Cardinal WM_KEYDOWN = 0x0100;
inline constexpr Cardinal WM_KEYUP = 0x0101;
inline constexpr Cardinal WM_PLAYER_PAUSE = WM_USER + 1;
inline constexpr Cardinal WM_PLAYER_CONTINUE = WM_USER + 2;
inline constexpr Cardinal WM_PLAYER_EXIT = WM_USER + 5;
/// The numbers up to this one are reserved for the player.
inline constexpr Cardinal WM_PLAYER_LAST = WM_USER + 9;
/// @}

/// The keys of those messages. Digits and letters are their upper-case ASCII codes, F2 to F24 follow VK_F1, and all
/// others are 0.
enum TVirtualKey {
    VK_RETURN = 0x0D,
    VK_ESCAPE = 0x1B,
    VK_SPACE = 0x20,
    VK_PRIOR,
    VK_NEXT,
    VK_END,
    VK_HOME,
    VK_LEFT,
    VK_UP,
    VK_RIGHT,
    VK_DOWN,
    VK_F1 = 0x70,
    VK_F4 = 0x73
};

enum TKeyModifier { MK_SHIFT = 0x04, MK_CONTROL = 0x08, MK_ALT = 0x20 };

class EInvalidOperation : public Exception {
public:
    using Exception::Exception;
};

/// Returns whether it has handled the message.
using TPlayerWindowProc = std::function<bool(TWindowMessage& message)>;

/// The window that a show plays in: black, with a paint box of the show's shape whose buffer is the frame.
class TPlayerWindowForm : public QWidget, public TObject {
    LUMORA_CLASS(TPlayerWindowForm, TObject)
public:
    TWinPaintBox32 PaintBox;
    /// Any other value ends PlayModal.
    TModalResult ModalResult = mrNone;

    explicit TPlayerWindowForm(QWidget* parent = nullptr);

    /// Chooses style and size. The frame gets its final size here, in device pixels, since pictures are scaled for
    /// it before the window is shown.
    virtual void InitPlayerWindow(TSlideShowPlayer& player, TSlideShow& show,
                                  const TSlideShowPlayerProperties& properties);
    /// What sees each message first.
    virtual void SetWindowProc(TPlayerWindowProc value) { m_messageHook = std::move(value); }
    /// What runs in each turn of PlayModal.
    void SetOnMessageLoop(TNotifyEvent value) { m_onMessageLoop = std::move(value); }

    /// Shows the window, starts the player's clocks, and takes turns between the player and the pending events until
    /// the window is closed or the application ends. It never waits: resting is up to the player.
    virtual TModalResult PlayModal();
    /// A hook for hosts; the library does not call it.
    virtual void SlideShowStart() {}

protected:
    /// @name Set by InitPlayerWindow
    /// @{
    TSlideShowPlayer* Player = nullptr;
    TSlideShow* SlideShow = nullptr;
    const TSlideShowPlayerProperties* PlayerProperties = nullptr;
    /// @}

    /// A frame around the settings' size, in the middle of the work area, which it fits into with its frame.
    virtual void SetNormalWindowStyle(const TSlideShowPlayerProperties& properties);
    virtual void SetPaintBoxPosition();
    /// Starts to pass the paint box's messages to PaintBoxWndProc.
    virtual void SetNewWindowProcs();
    /// @name These return whether the message was handled
    /// @{
    virtual bool WndProc(TWindowMessage& message);
    virtual bool PaintBoxWndProc(TWindowMessage& message);
    /// @}
    /// False keeps the window open.
    virtual bool CloseQuery() { return true; }
    /// Takes ModalResult back unless CloseQuery agrees.
    void CloseModal();
    /// Handles the events that are pending; false when there were none.
    static bool ProcessMessage();

    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TRect FrameIn(QSize area) const;
    void RunTurns();

    TPlayerWindowProc m_messageHook;
    TNotifyEvent m_onMessageLoop;
};

/// Handles events other than input until the window has reached the screen, or clearly is not going to.
void WaitUntilExposed(const QWidget& window);

}  // namespace Lumora

#pragma once

#include "Platform/Graphics/Graphic.h"

#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <memory>
#include <optional>

namespace Lumora {

class TShownLogo;
class TSlideShow;
class TWinPaintBox;

/// A borderless window that shows a picture in the middle of the screen, until its time is over or it is clicked.
class TLogoForm : public QWidget, public TObject {
    LUMORA_CLASS(TLogoForm, TObject)
public:
    /// In milliseconds from the first showing; with 0 the window stays.
    int Duration = 4000;
    /// The window destroys itself when it is closed.
    bool FreeOnClose = false;

    explicit TLogoForm(QWidget* parent = nullptr);

    /// Shows a new window of the form class; a modal one, until it closes. Without a graphic it shows the program's
    /// logo.
    static TShownLogo ShowLogo(bool modal, int duration, bool freeOnClose, std::unique_ptr<TGraphic> graphic,
                               const TClass* formClass = FormClass());
    static const TClass* FormClass() { return Class(); }

    /// Returns when the duration has passed; meanwhile the window is painted, but takes no input.
    virtual void WaitDuration();
    virtual void CloseLogoForm();

protected:
    /// Lies below the picture; hidden unless a descendant has something to show there.
    QWidget* const AdditionalPanel;

    /// Called before the window gets its size.
    virtual void CreateAddtional() {}

    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void Present(bool modal, std::unique_ptr<TGraphic> graphic);
    void PaintLogo();
    Int64 Elapsed() const;

    TWinPaintBox* const m_paintBox;
    QTimer m_timer;
    std::unique_ptr<TGraphic> m_graphic;
    std::optional<Int64> m_startTicks;
    std::function<void()> m_onClosed;
};

/// A logo window in its caller's hands: null once the window is gone. It takes the window with it, unless that frees
/// itself on closing.
class TShownLogo {
public:
    TShownLogo() = default;
    explicit TShownLogo(std::unique_ptr<TLogoForm> form) : m_form(form.release()) {}
    TShownLogo(TShownLogo&& other) noexcept { m_form.swap(other.m_form); }
    ~TShownLogo();

    TLogoForm* get() const;
    TLogoForm* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }

private:
    QPointer<TLogoForm> m_form;
};

/// The logo that the player shows while it prepares, with a line that asks the viewer to wait.
class TPlayerLogoForm : public TLogoForm {
    LUMORA_CLASS(TPlayerLogoForm, TLogoForm)
public:
    explicit TPlayerLogoForm(QWidget* parent = nullptr);

    /// Picture and duration come from the show's logo settings; null when those want no logo.
    static TShownLogo ShowLogo(bool modal, bool freeOnClose, const TSlideShow& slideShow,
                               const TClass* formClass = FormClass());
    static const TClass* FormClass() { return Class(); }
};

}  // namespace Lumora

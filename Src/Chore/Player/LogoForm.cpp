/*
 * Shows a logo window in the middle of the screen and closes it on a click or when its time is
 * over. ShowLogo creates the form and hands it to a TShownLogo, then Present sizes, places and
 * paints it, and for a modal window runs an event loop until it closes. The time counts from the
 * first showing, and both the timer and WaitDuration measure against it. Who deletes the form
 * depends on FreeOnClose: the form itself after closing, or else the TShownLogo.
 */
#include "Chore/Player/LogoForm.h"

#include "Chore/Core/ApplicationName.h"
#include "Chore/Core/SlideShowGlobals.h"
#include "Chore/Core/WinPaintBox.h"
#include "Chore/Document/SlideShow.h"
#include "Chore/Document/SlideShowLogoProperties.h"
#include "Chore/Player/PlayerWindow.h"
#include "Platform/Codecs/Picture.h"
#include "Platform/Runtime/Clock.h"

#include <QBoxLayout>
#include <QCoreApplication>
#include <QLabel>
#include <QScreen>
#include <QThread>

namespace Lumora {

namespace {

constexpr QSize DefaultSize(287, 224);
constexpr int DefaultPanelHeight = 41;
constexpr int PlayerLogoWidth = 247;
constexpr int WaitingLineHeight = 16;
constexpr int TimerInterval = 100;
constexpr int WaitInterval = 50;

constexpr TResourceString _sLogoNotLoaded{"Logo konnte nicht geladen werden"};
constexpr TResourceString _sPleaseWait{"Bitte warten, Lumora wird vorbereitet..."};

/// Null when it cannot be loaded.
std::unique_ptr<TGraphic> LoadProgramLogo()
{
    TPicture picture;
    const bool loaded = Succeeds(
        [&] { picture.LoadFromFile(SlideShowGlobals::HomeDir + ApplicationName::ApplicationInfo().LogoFilename()); });
    // Cloned because the picture, which holds the graphic, ends with this function.
    return loaded ? picture.Graphic()->Clone() : nullptr;
}

/// The picture on black; null when it cannot be loaded.
std::unique_ptr<TGraphic> LoadUserLogo(const QString& fileName)
{
    std::unique_ptr<TGraphic> logo;
    Succeeds([&] {
        TPicture picture;
        picture.LoadFromFile(fileName);
        TBitmap32 pixels(picture.Width(), picture.Height(), clBlack32);
        {
            // The canvas goes out of scope before the pixels are copied into the logo. Transparent
            // parts of the picture stay black.
            TCanvas canvas(pixels);
            picture.Graphic()->Draw(canvas, 0, 0);
        }
        logo = std::make_unique<TBitmap>(pixels);
    });
    return logo;
}

}  // namespace

TLogoForm::TLogoForm(QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      AdditionalPanel(new QWidget(this)), m_paintBox(new TWinPaintBox(this))
{
    // Otherwise closing the logo while no other window is open could end the application.
    setAttribute(Qt::WA_QuitOnClose, false);
    AdditionalPanel->setFixedHeight(DefaultPanelHeight);
    AdditionalPanel->hide();
    auto* rows = new QVBoxLayout(this);
    rows->setContentsMargins({});
    rows->setSpacing(0);
    // Keeps the layout from imposing its own size limits on the one that Present sets.
    rows->setSizeConstraint(QLayout::SetNoConstraint);
    rows->addWidget(m_paintBox, 1);
    rows->addWidget(AdditionalPanel);
    resize(DefaultSize);

    m_paintBox->OnPaint = [this](TObject*) { PaintLogo(); };
    m_paintBox->OnClick = [this](TObject*) { CloseLogoForm(); };
    m_timer.setInterval(TimerInterval);
    connect(&m_timer, &QTimer::timeout, this, [this] {
        // Checked every 100 ms, so the window may outstay its duration by about that much.
        if (Elapsed() > Duration)
            CatchAndReport([this] { CloseLogoForm(); });
    });
}

TShownLogo TLogoForm::ShowLogo(bool modal, int duration, bool freeOnClose, std::unique_ptr<TGraphic> graphic,
                               const TClass* formClass)
{
    auto created = formClass->Create<TLogoForm>();
    TLogoForm& form = *created;
    // Holds the form before Present runs, so that an exception there does not leak it. After a
    // modal Present the form may already be gone, and the reference must not be used any more.
    TShownLogo logo(std::move(created));
    form.Duration = duration;
    form.FreeOnClose = freeOnClose;
    form.Present(modal, graphic ? std::move(graphic) : LoadProgramLogo());
    return logo;
}

void TLogoForm::Present(bool modal, std::unique_ptr<TGraphic> graphic)
{
    m_graphic = std::move(graphic);
    // Comes before sizing, because a descendant may show the panel here or change its height.
    CreateAddtional();
    // Asks isHidden, since isVisible is false for every child of a window that is not shown yet.
    // Without a graphic the window keeps the size from its constructor.
    if (m_graphic)
        resize(m_graphic->Width(), m_graphic->Height() + (AdditionalPanel->isHidden() ? 0 : AdditionalPanel->height()));
    const QRect area = screen()->geometry();
    // On a 1920 x 1080 screen at the origin, a 400 x 300 window goes to (760, 390).
    move(area.x() + (area.width() - width()) / 2, area.y() + (area.height() - height()) / 2);
    setWindowModality(modal ? Qt::ApplicationModal : Qt::NonModal);
    show();

    // A click may close and free the window whenever events are handled.
    const QPointer<TLogoForm> self = this;
    WaitUntilExposed(*this);
    if (!self || !isVisible())
        return;
    // Paints at once, as the caller of a non-modal logo may be busy for a while without handling
    // events.
    repaint();
    if (Duration != 0)
        m_timer.start();
    if (modal) {
        QEventLoop loop;
        m_onClosed = [&loop] { loop.quit(); };
        loop.exec();
        // The callback refers to the local loop, so a form that outlives this call must let go of
        // it.
        if (self)
            m_onClosed = nullptr;
    }
}

void TLogoForm::WaitDuration()
{
    // The pointer is tested first, because handling events may free the form. A form never shown,
    // or one with a duration of 0, returns at once.
    for (const QPointer<TLogoForm> self = this; self && m_startTicks && Elapsed() < Duration;) {
        // Sleeps for the rest of the time when less than 50 ms remain.
        QThread::msleep(std::min<Int64>(WaitInterval, std::max<Int64>(0, Duration - Elapsed())));
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
}

void TLogoForm::CloseLogoForm()
{
    close();
}

void TLogoForm::showEvent(QShowEvent*)
{
    // Showing the window again does not restart its time.
    if (!m_startTicks)
        m_startTicks = GetTickCount();
}

void TLogoForm::closeEvent(QCloseEvent*)
{
    m_timer.stop();
    if (m_onClosed)
        m_onClosed();
    // Deferred, because the close may come from the window's own click or timer handler, which
    // still has to return.
    if (FreeOnClose)
        deleteLater();
}

void TLogoForm::PaintLogo()
{
    QPainter& canvas = m_paintBox->Canvas();
    canvas.fillRect(m_paintBox->rect(), m_graphic ? ToQColor(m_paintBox->Color) : Qt::white);
    if (m_graphic) {
        m_graphic->Draw(canvas, 0, 0);
    } else {
        canvas.setPen(Qt::black);
        canvas.drawText(m_paintBox->rect().translated(2, 2), Qt::AlignLeft | Qt::AlignTop, _sLogoNotLoaded);
    }
}

Int64 TLogoForm::Elapsed() const
{
    // Stays 0 until the first showing, so the time cannot run out before that.
    return m_startTicks ? GetTickCount() - *m_startTicks : 0;
}

TShownLogo::~TShownLogo()
{
    // A visible form that frees itself is left to do so. One that is closed but still waits for
    // deletion can be deleted here, as Qt then drops the pending request.
    if (m_form && !(m_form->FreeOnClose && m_form->isVisible()))
        delete m_form;
}

TLogoForm* TShownLogo::get() const
{
    // One that has been closed only waits for Qt to delete it.
    return m_form && m_form->FreeOnClose && !m_form->isVisible() ? nullptr : m_form.data();
}

TPlayerLogoForm::TPlayerLogoForm(QWidget* parent) : TLogoForm(parent)
{
    // Matters only when no logo can be loaded, since Present otherwise takes the picture's width.
    resize(PlayerLogoWidth, height());
    AdditionalPanel->setFixedHeight(WaitingLineHeight);
    // Makes Present add the line's height: a picture 300 high gets a window 316 high.
    AdditionalPanel->show();

    auto* line = new QLabel(_sPleaseWait, AdditionalPanel);
    line->setAlignment(Qt::AlignCenter);
    line->setFont(ToQFont({}));
    line->setStyleSheet("color: black; background: white; border: 1px solid black");
    auto* fill = new QHBoxLayout(AdditionalPanel);
    fill->setContentsMargins({});
    fill->addWidget(line);
}

TShownLogo TPlayerLogoForm::ShowLogo(bool modal, bool freeOnClose, const TSlideShow& slideShow, const TClass* formClass)
{
    const TSlideShowLogoProperties& settings = slideShow.LogoProperties;
    if (settings.LogoKind == lkNone)
        return {};
    // A null graphic makes the base show the program's logo. That covers both the other logo kinds
    // and a user's picture that fails to load.
    return TLogoForm::ShowLogo(modal, settings.Duration, freeOnClose,
                               settings.LogoKind == lkUser ? LoadUserLogo(settings.GetFilename()) : nullptr, formClass);
}

}  // namespace Lumora

/*
 * Plays one sound file in a modal dialog. A caller sets the file name and then calls Execute,
 * which loads the sound, fills the labels and enters the event loop. Showing the dialog starts
 * both the playback and a timer. From then on each tick reads the position and the state back from
 * the sound, which stays the one source of truth for labels, scroll bar and buttons.
 */
#include "GUI/Actions/PreviewSoundForm.h"

#include "Chore/Sound/SlideShowSound.h"
#include "Chore/Sound/SlideShowSoundSystem.h"
#include "GUI/Controls/FileLbl.h"
#include "MiscUnits/ControlTools.h"
#include "MiscUnits/FormatTools.h"
#include "MiscUnits/GUITools.h"
#include "Platform/Runtime/Text.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QScrollBar>
#include <QStyle>
#include <QToolBar>

namespace Lumora {

namespace {

using namespace std::chrono_literals;

// Makes 50 updates a second.
constexpr auto PositionInterval = 20ms;
// A sound of 100000 ms gets a page step of 100000 / 50 = 2000 ms.
constexpr int PagesPerSound = 50;
constexpr int FileNameWidth = 292;

QAction* NewAction(QWidget& form, QStyle::StandardPixmap icon, const char* caption)
{
    return new QAction(form.style()->standardIcon(icon), TResourceString(caption), &form);
}

}  // namespace

// The ownership flag is set in the initializer list, before the body starts a sound system. Read
// later, it would be false for a system started here, and the destructor would leave that running.
TPreviewSoundForm::TPreviewSoundForm(QWidget* parent)
    : QDialog(parent), FilenameLabel(new TFileLabel(this)), DurationLabel(new QLabel(this)),
      PositionLabel(new QLabel(this)), PositionScrollBar(new QScrollBar(Qt::Horizontal, this)),
      PlayAction(NewAction(*this, QStyle::SP_MediaPlay, "Abspielen")),
      PauseAction(NewAction(*this, QStyle::SP_MediaPause, "Pause")),
      StopAction(NewAction(*this, QStyle::SP_MediaStop, "Stop")),
      m_ownsSoundSystem(!SlideShowSoundSystem::SoundSystemInitialized())
{
    if (m_ownsSoundSystem)
        SlideShowSoundSystem::InitSoundSystem();
    m_sound = SlideShowSoundSystem::NewSound();

    setWindowTitle(TResourceString("Sound abspielen"));
    CreateLayout();
    // A click toggles a checkable action by itself, whatever the sound does. Play, Pause and the
    // stop handler therefore end with CheckPlayBtn, which sets the marks from the sound's real
    // state.
    PlayAction->setCheckable(true);
    PauseAction->setCheckable(true);
    connect(PlayAction, &QAction::triggered, this, &TPreviewSoundForm::Play);
    connect(PauseAction, &QAction::triggered, this, &TPreviewSoundForm::Pause);
    connect(StopAction, &QAction::triggered, this, [this] {
        m_sound->StopSound();
        CheckPlayBtn();
    });
    // Through the change event, so that the timer's silent position updates do not seek the sound.
    Tools::ConnectChange(PositionScrollBar, &QScrollBar::valueChanged, this,
                         [this](int time) { m_sound->SetTime(time); });
    connect(&m_timer, &QTimer::timeout, this, &TPreviewSoundForm::ShowPosition);
}

TPreviewSoundForm::~TPreviewSoundForm()
{
    // The sound is released by hand because members are destroyed only after this body, which
    // would be after the sound system has been shut down.
    m_sound->StopSound();
    m_sound.reset();
    if (m_ownsSoundSystem)
        SlideShowSoundSystem::DeInitSoundSystem();
}

// Widgets created here without a parent become children of the form when they are added to its
// grid, and are deleted with it.
void TPreviewSoundForm::CreateLayout()
{
    auto* grid = new QGridLayout(this);
    // Keeps the window at its size hint, so it shrinks when Execute hides the scroll bar, and the
    // user cannot resize it.
    grid->setSizeConstraint(QLayout::SetFixedSize);
    const auto addValue = [&](const char* caption, QLabel* value) {
        QFont bold = value->font();
        bold.setBold(true);
        value->setFont(bold);
        // Read once for both widgets: adding the caption raises the count, and the value would
        // land one row lower.
        const int row = grid->rowCount();
        grid->addWidget(new QLabel(TResourceString(caption)), row, 0, Qt::AlignRight);
        grid->addWidget(value, row, 1);
    };
    const auto addRow = [&](QWidget* widget) { grid->addWidget(widget, grid->rowCount(), 0, 1, 2); };

    grid->setColumnMinimumWidth(1, FileNameWidth);
    auto* line = new QFrame;
    line->setFrameStyle(QFrame::HLine | QFrame::Sunken);
    auto* toolBar = new QToolBar;
    toolBar->addActions({PlayAction, PauseAction, StopAction});
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    addValue("Dateiname:", FilenameLabel);
    addValue("Länge:", DurationLabel);
    addRow(line);
    addValue("Aktuelle Position:", PositionLabel);
    addRow(PositionScrollBar);
    addRow(toolBar);
    addRow(buttons);
}

bool TPreviewSoundForm::Execute()
{
    // Has to come first, since the length below is that of the loaded sound.
    m_sound->InitSound(m_fileName);
    FilenameLabel->SetSeparator(m_fileName.contains(u'/') ? "/" : "\\");
    FilenameLabel->SetFileName(m_fileName);

    const int length = m_sound->GetLength();
    // A length of -1 means that none is known.
    const bool hasLength = length != -1;
    DurationLabel->setText(hasLength ? Tools::FormatLengthLong(length, false)
                                     : TResourceString("Keine Längenangabe möglich").Text());
    // ShowPosition reads the enabled state to tell whether there is a position to show in the bar.
    PositionScrollBar->setEnabled(hasLength);
    PositionScrollBar->setVisible(hasLength);
    // An unknown length gives the range 0 to 0, and a page step of -1 / 50, which integer division
    // makes 0.
    PositionScrollBar->setRange(0, std::max(length, 0));
    PositionScrollBar->setPageStep(length / PagesPerSound);
    exec();
    return true;
}

void TPreviewSoundForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A window can get further show events, for instance when it is restored. The running timer
    // marks that playback has begun, so the sound does not start over.
    if (!m_timer.isActive()) {
        Play();
        m_timer.start(PositionInterval);
    }
}

void TPreviewSoundForm::Play()
{
    // Resumes a paused sound where it stopped; in any other state, even while playing, it starts
    // again from the beginning.
    if (m_sound->Paused()) {
        m_sound->UnPause();
    } else {
        m_sound->StopSound();
        m_sound->StartSound();
    }
    CheckPlayBtn();
}

void TPreviewSoundForm::Pause()
{
    m_sound->Paused() ? m_sound->UnPause() : m_sound->PauseSound();
    CheckPlayBtn();
}

void TPreviewSoundForm::CheckPlayBtn()
{
    // Excluding the paused state here keeps the two buttons from being down at once.
    PlayAction->setChecked(m_sound->Playing() && !m_sound->Paused());
    PauseAction->setChecked(m_sound->Paused());
}

void TPreviewSoundForm::ShowPosition()
{
    const int time = m_sound->GetTime();
    PositionLabel->setText(Tools::FormatLengthLong(time, false));
    // While the user holds the slider, the timer must not pull it back to the playing position.
    if (PositionScrollBar->isEnabled() && !PositionScrollBar->isSliderDown())
        GUITools::SetScrollBarPos(PositionScrollBar, time);
    CheckPlayBtn();  // the sound may have ended
}

}  // namespace Lumora

// A player's life, and the beginning and end of a playback.

#include "Chore/Player/SlideShowPlayer.h"

#include "Chore/Core/Benchmark.h"
#include "Chore/Core/WinPaintBox32.h"
#include "Chore/Document/DummySlideShowObject.h"
#include "Chore/Document/GroupingObjects.h"
#include "Chore/Document/MusicProperties.h"
#include "Chore/Document/SlideShow.h"
#include "Chore/Document/SlideShowLogoProperties.h"
#include "Chore/Document/SlideShowProperties.h"
#include "Chore/Player/BackgroundMusic.h"
#include "Chore/Player/DummySlideShowPlayer.h"
#include "Chore/Player/FadeSoundAction.h"
#include "Chore/Player/LogoForm.h"
#include "Chore/Player/PlayerProperties.h"
#include "Chore/Player/PlayerWindow.h"
#include "Chore/Player/Timeline.h"
#include "Chore/Sound/SlideShowSoundSystem.h"
#include "Platform/Runtime/Files.h"

#include <QDirIterator>
#include <QFontDatabase>
#include <QScopeGuard>

namespace Lumora {

namespace {

constexpr int BenchmarkRounds = 1'000'000;
constexpr double ReferenceBenchmarkTime = 160;

void RunBenchmarkWorkload()
{
    // Volatile, or the compiler would leave the work out.
    [[maybe_unused]] volatile double real = 0;
    [[maybe_unused]] volatile int integer = 0;
    for (int i = 1; i <= BenchmarkRounds; ++i) {
        const double a = i;
        const double b = a * (a / i);
        const auto c = float(b - a);
        const auto d = float(float(c * 7.0 + c) / 2378.0);
        real = d * b;
        integer = i * 234;
    }
}

}  // namespace

double SlideShowPlayer::ThisCPUvsReferenzCPU = 0;

std::unique_ptr<TSlideShowPlayer> SlideShowPlayer::GetSlideShowPlayer(const TSlideShow& show)
{
    const TClass* type = show.SlideShowProperties.SlideShowPlayerClass;
    if (!type)
        return nullptr;
    auto player = type->Create<TSlideShowPlayer>();
    // The dummy lives until LoadPlayer has returned and is then replaced by the result, which may
    // be null.
    if (auto* dummy = dynamic_cast<TDummySlideShowPlayer*>(player.get()))
        player = dummy->LoadPlayer();
    if (player)
        player->Benchmark();
    return player;
}

TSlideShowPlayer::TSlideShowPlayer() = default;

TSlideShowPlayer::~TSlideShowPlayer()
{
    // Descendants are already destroyed, so the virtual calls inside, such as SlideShowTimeStop,
    // reach this class's own versions. No exception may leave a destructor.
    CatchAndReport([this] { TSlideShowPlayer::DeinitSlideShow(); });
    UnLoadFonts();
}

const TClass* TSlideShowPlayer::PlayerPropertiesClass() const
{
    return TSlideShowPlayerProperties::Class();
}

TSlideShowPlayerProperties& TSlideShowPlayer::PlayerProperties()
{
    // Made on first use, since a constructor could not reach a descendant's PlayerPropertiesClass.
    if (!m_properties)
        m_properties = PlayerPropertiesClass()->Create<TSlideShowPlayerProperties>();
    return *m_properties;
}

void TSlideShowPlayer::SetPlayerProperties(const TSlideShowPlayerProperties& properties)
{
    if (&properties != m_properties.get() && properties.InheritsFrom(PlayerPropertiesClass()))
        PlayerProperties().Assign(properties);
}

void TSlideShowPlayer::SetSlideShow(TSlideShow& show, bool clone)
{
    // The show that is let go takes none of the player's objects with it.
    if (m_show && (clone || &show != m_show))
        DeinitSlideShow();
    // The new copy is complete before the assignment destroys the previous one, so the player's
    // own copy can be passed in and cloned. Passed in without clone, that copy is kept.
    if (clone)
        m_ownShow = show.Clone();
    else if (&show != m_ownShow.get())
        m_ownShow.reset();
    m_show = clone ? m_ownShow.get() : &show;
}

TWinPaintBox32* TSlideShowPlayer::GetPaintBox()
{
    return m_window ? &m_window->PaintBox : nullptr;
}

TSoundSystem* TSlideShowPlayer::GetSoundSystem()
{
    return SlideShowSoundSystem::SoundSystem.get();
}

TBenchmark& TSlideShowPlayer::Benchmark()
{
    if (!m_benchmark) {
        // Stored before InitBenchmark runs, since that calls Benchmark() again and would otherwise
        // recurse without end.
        m_benchmark = std::make_unique<TBenchmark>();
        InitBenchmark();
    }
    return *m_benchmark;
}

void TSlideShowPlayer::InitBenchmark()
{
    auto value = TIntegerBenchmarkValue::CreateWithValue(BenchmarkRounds);
    const TStopWatch watch;
    RunBenchmarkWorkload();
    // A reading of 0 ms counts as 1, so the ratio below stays above zero. 320 ms give 320 / 160 =
    // 2, and 80 ms give 0.5.
    value.Duration = std::max(1, watch.Time());
    Benchmark().AddBenchmarkValue("CPU", value);
    SlideShowPlayer::ThisCPUvsReferenzCPU = value.Duration / ReferenceBenchmarkTime;
}

void TSlideShowPlayer::Play(TSlideShow& show, bool clone)
{
    Run(show, std::nullopt, clone);
}

void TSlideShowPlayer::PlayAt(TSlideShow& show, TSlideShowObject* startObject, bool clone)
{
    // By its path, since it is a copy that may be played.
    Run(show, startObject ? std::optional(startObject->Path()) : std::nullopt, clone);
}

void TSlideShowPlayer::Run(TSlideShow& show, const std::optional<TPath>& startPath, bool clone)
{
    Assert(!m_window, "The player is already playing");
    m_exiting = false;
    const TClass* windowClass = PlayerWindowClass();
    if (!windowClass)
        return;
    m_window = windowClass->Create<TPlayerWindowForm>();
    // Closes the window on every way out, exceptions included. If it stayed, the check above would
    // refuse the next playback.
    const auto closeWindow = qScopeGuard([this] { m_window.reset(); });

    // SetSlideShow does not end the old playback when the same show is played again uncloned, so
    // that is done here.
    if (m_show)
        DeinitSlideShow();
    SetSlideShow(show, clone);
    m_window->InitPlayerWindow(*this, *m_show, PlayerProperties());
    // The path is looked up in m_show, which may be the copy. Without a path the show begins at 0.
    InitSlideShow(true, startPath ? m_show->Objects.FindSlideShowObject(*startPath) : nullptr);
    m_window->SetOnMessageLoop([this](TObject* sender) { MessageLoop(sender); });
    m_window->SetWindowProc([this](TWindowMessage& message) { return PlayerWindowProc(message); });
    m_window->PlayModal();
}

// The order matters: first what an earlier playback left is cleared, then the fade-out object is
// added so that it is laid out with the rest, then songs and start times are laid out, and only
// then is the start chosen and prepared. A logo stays up during all of this.
void TSlideShowPlayer::InitSlideShow(bool showLogo, TSlideShowObject* startObject)
{
    Assert(m_show != nullptr, "The player has no show");
    const TSlideShowLogoProperties& logoSettings = m_show->LogoProperties;
    const TShownLogo logo =
        showLogo && logoSettings.LogoEnabled ? TPlayerLogoForm::ShowLogo(false, false, *m_show) : TShownLogo();

    m_started = false;
    m_lastJumpTime.reset();
    SlideShowTimeStop();
    MusicTimeStop();
    m_initializing.Clear();
    m_active.Clear();
    m_cursors.Clear(false);
    ClearHighPriorityEvents();
    LoadFonts();
    AddMusicFadeOutObject();
    {
        // The events thread takes the event list before the song list; so does this, as it may free song fades.
        const auto events = HighPriorityEvents.Lock();
        BackgroundMusic::LayOutSongs(*m_show);
    }
    m_songLookAhead = std::make_unique<TSongLookAhead>(*this, m_initializing);
    Timeline::Number(m_show->Objects);
    GroupingObjects::LayOutStartTimes(m_show->Objects, 0);

    // Reads the start times that were laid out just above. At 0 the cursors stay empty; a later
    // start needs them to mark what plays at that moment.
    const int time = StartTimeFor(startObject);
    if (time != 0) {
        FindSlideShowObjectsAt(time, m_cursors);
        CorrectSlideShowObjectListPositions(m_cursors);
    }
    m_firstPass = true;
    SetSlideShowTime(time);
    SetMusicTime(time);
    UpdateSlideShowObjectLists(PlayerProperties().StartDueOnly);
    // No budget limits the work here, as no frame has to be drawn in between: the window is shown
    // and the clocks start only later.
    DoInitializingSlideShowObjects(m_initializing, UnlimitedBudget);
    m_frameCount = m_frameRateCount = m_frameRateTime = 0;
    if (time != 0)
        UpdateObjectTime();

    // NoWait skips only the wait; the logo is closed either way once the preparation is done.
    if (logo && !logoSettings.NoWait)
        logo->WaitDuration();
    if (logo)
        logo->CloseLogoForm();
    if (StartPaused) {
        // Set before the jump, because JumpNext plays one object and pauses again only while the
        // player is paused.
        m_paused = true;
        JumpNext(true);
    }

    HighPriorityEvents.Add(std::make_unique<TBackgroundMusicHighPriorityEvent>(*this));
    if (TSoundSystem* system = GetSoundSystem()) {
        Succeeds([system] {
            system->Sounds.SetMasterVolume(FullSoundVolume);
            system->Music.SetMasterVolume(FullSoundVolume);
        });
    }
    if (TWinPaintBox32* paintBox = GetPaintBox())
        paintBox->Invalidate(true, true);
    m_startTime = time;
}

void TSlideShowPlayer::LoadFonts()
{
    // Fonts of an earlier preparation go first, so that none is registered twice.
    UnLoadFonts();
    const QString folder = FindIgnoringCase(ExtractFilePath(m_show->FileName()) + "Fonts");
    if (folder.isEmpty())
        return;
    for (QDirIterator files(folder, QDir::Files, QDirIterator::Subdirectories); files.hasNext();) {
        if (const int id = QFontDatabase::addApplicationFont(files.next()); id != -1)
            m_fontIds.push_back(id);
    }
}

void TSlideShowPlayer::UnLoadFonts()
{
    // The list is emptied before the loop, so a later call, such as the destructor's, removes no
    // id a second time.
    for (const int id : std::exchange(m_fontIds, {}))
        QFontDatabase::removeApplicationFont(id);
}

void TSlideShowPlayer::AddMusicFadeOutObject()
{
    const TMusicProperties& music = m_show->MusicProperties;
    if (m_musicFadeOutObject || !music.CanFadeOutMusic())
        return;
    auto& object = m_show->Objects.AddNew<TDummySlideShowObject>();
    m_musicFadeOutObject = &object;
    // The object lasts exactly as long as its fade: with a FadeOutTime of 3000 it stands for 3000
    // ms, while its started event takes sound and music down to volume 0.
    object.SetDuration(music.FadeOutTime);

    auto& started = object.CreateUsedEvents().AddNew<TSlideShowObjectEventObjectStarted>();
    auto& fade = *started.CreateActions().AddNew<TFadeSoundAction>().PropertiesAs<TFadeSoundProperties>();
    fade.Volume = 0;
    fade.Duration = object.GetDuration();
    fade.Mode = sfmBoth;
}

int TSlideShowPlayer::StartTimeFor(TSlideShowObject* startObject) const
{
    // An object that is not laid out gives way to the next one that is. If that one starts at
    // 12000, the result is 12000; if none is left, it is 0, the beginning.
    while (startObject && !Timeline::IsLaidOut(startObject))
        startObject = m_show->GetNextSlideShowObject(startObject);
    // With none of the show's own objects left, only the fade-out would be played.
    return startObject && startObject != m_musicFadeOutObject ? Timeline::StartOf(*startObject) : 0;
}

// Events are disabled and clocks stopped before the lists and fades are freed, and the lists let
// go of the objects before ReleaseShow releases them. Without a show only the player's own state
// is cleared.
void TSlideShowPlayer::DeinitSlideShow()
{
    PlayerUnPause(false);
    DisableHighPriorityEvents();
    SlideShowTimeStop();
    MusicTimeStop();
    m_active.Clear();
    m_initializing.Clear();
    m_cursors.Clear(false);
    m_songLookAhead.reset();
    m_soundFade.reset();
    m_musicFade.reset();
    if (m_show)
        ReleaseShow();
    ClearHighPriorityEvents();
}

void TSlideShowPlayer::ReleaseShow()
{
    {
        // The events thread takes the event list before the song list; so does this, as it frees song fades.
        const auto events = HighPriorityEvents.Lock();
        BackgroundMusic::ReleaseSongs(*m_show);
    }
    TSlideShowObjectRefList objects;
    objects.AddObjectsFlat(m_show->Objects);
    for (TSlideShowObject* object : objects)
        Timeline::Release(object);
    // Released with the others above and only then taken out of the show.
    if (m_musicFadeOutObject)
        m_show->Objects.Remove(m_musicFadeOutObject);
    if (TSoundSystem* system = GetSoundSystem()) {
        system->Music.Clear(true);
        system->Sounds.Clear(true);
    }
}

}  // namespace Lumora

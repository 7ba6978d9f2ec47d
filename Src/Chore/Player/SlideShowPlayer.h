#pragma once

#include "Chore/Core/SlideShowInterfaces.h"
#include "Chore/Document/CustomSlideShowPlayer.h"
#include "Chore/Document/SlideShowObjectEvents.h"
#include "Chore/Document/SlideShowObjectList.h"
#include "Chore/Player/Cursors.h"
#include "Chore/Player/HighPriorityEvents.h"
#include "Platform/Graphics/Geometry.h"
#include "Platform/Runtime/Set.h"

#include <atomic>
#include <memory>
#include <optional>

namespace Lumora {

class IPlayable;
class TPlayerWindowForm;
class TSlideShowPlayerProperties;
class TSongLookAhead;
class TWindowMessage;

enum TAskSlideShowEndResult : Byte { asserContinue, asserQuit, asserRepeat, asserChooseFilename, asserChooseFromList };
using TAskSlideShowEndResults = TSet<TAskSlideShowEndResult>;

/// The play engine: it prepares a show's objects ahead of their time and plays them in a window of its own.
///
/// It has no clocks and names no window. A host derives its player from TRealTimeSlideShowPlayer and overrides
/// PlayerWindowClass. Times are in milliseconds. Everything but the high-priority events belongs to the main thread.
class TSlideShowPlayer : public TCustomSlideShowPlayer, public IFilename {
    LUMORA_CLASS(TSlideShowPlayer, TCustomSlideShowPlayer)
public:
    /// As a budget for preparing.
    static constexpr int UnlimitedBudget = -1;

    TNotifyEvent OnPauseChanged;
    /// The show plays its first object and then pauses.
    bool StartPaused = false;
    bool ShowFrameRate = false;
    /// Events to offer to the active objects in the next pass.
    TSlideShowObjectEventList PlayerEvents;
    THighPriorityEventList HighPriorityEvents;

    TSlideShowPlayer();
    ~TSlideShowPlayer() override;

    /// @name Class functions
    /// @{

    /// TPlayerWindowForm or a descendant. Without one the player plays nothing.
    virtual const TClass* PlayerWindowClass() const { return nullptr; }
    virtual const TClass* PlayerPropertiesClass() const;
    /// @}

    /// @name Playing
    /// These return when the playback has ended. Unless it was cloned, the show stays as the playback left it, with
    /// an object of the player's in it, until the player is destroyed or plays again.
    /// @{
    virtual void Play(TSlideShow& show, bool clone);
    virtual void PlayAt(TSlideShow& show, TSlideShowObject* startObject, bool clone);
    /// @}

    TSlideShow* Show() const override { return m_show; }
    virtual void SetSlideShow(TSlideShow& show, bool clone);
    TSlideShowPlayerProperties& PlayerProperties();
    /// Copies the settings, provided that they are of PlayerPropertiesClass.
    virtual void SetPlayerProperties(const TSlideShowPlayerProperties& properties);
    /// Null outside a playback.
    TPlayerWindowForm* PlayerWindow() const { return m_window.get(); }
    TWinPaintBox32* GetPaintBox() override;
    TSoundSystem* GetSoundSystem() override;
    TBenchmark& Benchmark() override;

    /// @name The state of the playback
    /// @{

    /// The show time at which it started.
    int StartTime() const { return m_startTime; }
    bool Paused() const { return m_paused; }
    /// Paused, but playing on until StepTime().
    bool Stepping() const { return m_stepping; }
    int StepTime() const { return m_stepTime; }
    bool Exiting() const { return m_exiting; }
    /// Counts only while ShowFrameRate is set.
    int FrameCount() const { return m_frameCount; }
    /// What is being prepared or waits for its start, and what plays; both in play order.
    const TSlideShowObjectList& InitializingList() const { return m_initializing; }
    const TSlideShowObjectList& ActiveList() const { return m_active; }
    const TPlayerSlideShowObjectItemList& Cursors() const { return m_cursors; }
    /// @}

    /// @name Clocks
    /// @{
    int GetSlideShowTime() override { return 0; }
    /// The show time as it is now, where GetSlideShowTime may hold still for a pass.
    virtual int GetRealTimeSlideShowTime() { return GetSlideShowTime(); }
    /// The show time when the music follows the show, else the music's own clock.
    int GetMusicTime() override;
    /// Starts both clocks; the window calls it once it is up.
    virtual void StartSlideShow(int time);
    /// @}

    /// @name The viewer's controls
    /// @{
    void SetPaused(bool value) override;
    virtual void SlideShowPause();
    virtual void SlideShowUnPause();
    /// The object must be playable. What is due there is prepared in any case.
    virtual void JumpTo(TSlideShowObject& object, bool initializeAll);
    /// While paused, these play the object that they reach and then pause again. A step plays on without a jump.
    virtual void JumpNext(bool step);
    virtual void JumpPrevious();
    /// Repeats, asks or ends, as the show's settings say.
    virtual void SlideShowEnded(bool userAbort);
    /// For the messages of PlayerWindow.h. Outside a playback they do nothing.
    virtual void PostPlayerMessage(const TWindowMessage& message);
    virtual void SendPlayerMessage(const TWindowMessage& message);
    /// @}

    /// @name Sound
    /// @{
    void FadeSoundTo(Byte volume, int time) override;
    void FadeMusicTo(Byte volume, int time) override;
    void FadeSoundAndMusicTo(Byte volume, int time) override;
    /// Runs the events and lets the sounds follow their volume curves.
    virtual void DoHighPriorityEvents();
    /// @}

    /// @name The player's own files, of which it has none
    /// @{
    QString GetFilename() const override { return GetAllFilenames().value(0); }
    void SetFilename(const QString& /*value*/) override {}
    QStringList GetAllFilenames() const override { return {}; }
    void ChangeFilename(const QString& /*oldName*/, const QString& /*newName*/) override {}
    QStringList GetAllRawFilenames() const override { return GetAllFilenames(); }
    QString GetRawFilename() const override { return GetFilename(); }
    void AddFilename(const QString& /*name*/) override {}
    int AcceptedFileCount() const override { return 0; }
    /// @}

protected:
    /// The object that the player adds to fade the music out at the end of the show; null when there is none.
    const TSlideShowObject* MusicFadeOutObject() const { return m_musicFadeOutObject.get(); }
    /// @name A playback's beginning and end
    /// @{

    /// Lays the show out and prepares its start. The clocks stay stopped.
    virtual void InitSlideShow(bool showLogo, TSlideShowObject* startObject);
    /// Leaves the show with exactly its own objects, all released.
    virtual void DeinitSlideShow();
    virtual void RepeatSlideShow();
    virtual void PlayerExit();
    virtual TAskSlideShowEndResult AskSlideShowEnd(TAskSlideShowEndResults /*offered*/) { return asserQuit; }
    /// Measures the processor, when Benchmark() is first used.
    virtual void InitBenchmark();
    /// Removes the fonts that came with the show.
    void UnLoadFonts();
    /// @}

    /// @name Setting the clocks
    /// Stopping a clock that stands, or continuing one that runs, must change nothing.
    /// @{
    virtual void SlideShowTimeStart(int /*time*/) {}
    virtual void SlideShowTimeStop() {}
    virtual void SlideShowTimeContinue() {}
    virtual void SetSlideShowTime(int /*time*/) {}
    virtual void MusicTimeStart(int /*time*/) {}
    virtual void MusicTimeStop() {}
    virtual void MusicTimeContinue() {}
    virtual void SetMusicTime(int /*time*/) {}
    virtual int DoGetMusicTime() { return 0; }
    /// @}

    /// @name Pausing
    /// @{
    virtual void PlayerPause(bool force);
    virtual void PlayerUnPause(bool step);
    virtual void StopStep();
    virtual void EnableHighPriorityEvents() { m_highPriorityEventsDisabled = false; }
    virtual void DisableHighPriorityEvents() { m_highPriorityEventsDisabled = true; }
    bool HighPriorityEventsEnabled() const { return !m_highPriorityEventsDisabled; }
    virtual void ClearHighPriorityEvents() { HighPriorityEvents.Clear(); }
    /// @}

    /// @name A pass
    /// @{

    /// Sees the window's messages first. True for those that it has handled, which all keys are.
    virtual bool PlayerWindowProc(TWindowMessage& message);
    /// Draws a frame, prepares in the time that is left, and updates the lists.
    virtual void MessageLoop(TObject* sender);
    /// Draws a frame. Returns the time until an object needs the next one; -1 when one needs every pass.
    virtual int DoActiveSlideShowObjects(TSlideShowObjectList& list);
    /// Runs the preparation steps that fit into the budget, and all those of objects that are due. An object whose
    /// step fails is removed from the list.
    virtual void DoInitializingSlideShowObjects(TSlideShowObjectList& list, int budget);
    /// Takes objects into preparation, and prepared ones into play.
    virtual void UpdateSlideShowObjectLists(bool dueOnly);
    /// Ends every pass of a pause.
    virtual void Idle() {}
    /// How many objects may be prepared ahead of their start, or have their work on the way; those that start later
    /// wait their turn. Here the look-ahead alone bounds them.
    virtual int MostObjectsPreparedAhead() const { return MaxInt; }
    /// Tells the active objects the show time.
    virtual void UpdateObjectTime();
    /// @}

    /// @name The look-ahead
    /// @{

    /// The object after current in its chain, which ends at the edge of a parallel group; the show's first for null.
    virtual TSlideShowObject* FindNextSlideShowObject(TSlideShowObject* current);
    /// Adds cursors for what plays at that time.
    virtual bool FindSlideShowObjectsAt(int time, TPlayerSlideShowObjectItemList& cursors);
    /// Makes the chains go on behind the cursors' objects.
    void CorrectSlideShowObjectListPositions(const TPlayerSlideShowObjectItemList& cursors);
    /// Drops from the lists what a change of the show time has made pointless.
    virtual void CorrectSlideShowObjectLists();
    /// @}

private:
    using TFade = TFadeBackgroundMusicHighPriorityEvent;

    void Run(TSlideShow& show, const std::optional<TPath>& startPath, bool clone);
    void LoadFonts();
    void AddMusicFadeOutObject();
    int StartTimeFor(TSlideShowObject* startObject) const;
    void ReleaseShow();

    bool ClockRuns() const { return !m_paused || m_stepping; }
    bool MusicFollowsShow() const;
    void PauseSounds(bool pause);
    void StepUntil(Int64 end);
    TSlideShowObject* PreviousObject(int time);
    void StartFade(std::unique_ptr<TFade>& fade, Byte volume, int time, TSoundFadeMode mode);

    bool ShowIsOver() const;
    void FireEvents(TSlideShowObject& object, IPlayable& playable);
    void ShowFrame(std::vector<TRect> areas);
    void DrawFrameRate();

    Int64 LookAheadLimit();
    void AdvanceCursors(bool dueOnly);
    void TakeIntoPreparation(TSlideShowObject& object);
    void BeginPreparations();
    void ActivateReadyObjects();

    std::unique_ptr<TSlideShow> m_ownShow;
    TGuardedPtr<TSlideShow> m_show;
    std::unique_ptr<TSlideShowPlayerProperties> m_properties;
    std::unique_ptr<TBenchmark> m_benchmark;
    std::unique_ptr<TPlayerWindowForm> m_window;
    std::vector<int> m_fontIds;

    TSlideShowObjectRefList m_initializing;
    TSlideShowObjectRefList m_active;
    TPlayerSlideShowObjectItemList m_cursors;
    std::unique_ptr<TSongLookAhead> m_songLookAhead;

    std::unique_ptr<TFade> m_soundFade;
    std::unique_ptr<TFade> m_musicFade;
    /// Stands at the show's end and fades everything out; the second is that fade, once it has begun.
    TGuardedPtr<TSlideShowObject> m_musicFadeOutObject;
    TGuardedPtr<TFade> m_finalFade;

    int m_startTime = 0;
    int m_stepTime = 0;
    std::optional<int> m_lastJumpTime;
    int m_frameCount = 0;
    int m_frameRateCount = 0;
    int m_frameRateTime = 0;
    bool m_firstPass = false;
    bool m_started = false;
    bool m_paused = false;
    bool m_stepping = false;
    bool m_exiting = false;
    std::atomic<bool> m_highPriorityEventsDisabled = false;
};

}  // namespace Lumora

namespace Lumora::SlideShowPlayer {

/// How many times slower than the reference machine this one is; measured by each player.
extern double ThisCPUvsReferenzCPU;

/// A new player of the class that the show's settings name, loaded from its package if need be; null when there is
/// none.
std::unique_ptr<TSlideShowPlayer> GetSlideShowPlayer(const TSlideShow& show);

}  // namespace Lumora::SlideShowPlayer

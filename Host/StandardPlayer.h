#pragma once

#include "Chore/Player/RealTimeSlideShowPlayer.h"

#include <QSet>

#include <chrono>
#include <optional>

namespace Lumora {

/// The host's player. It takes the viewer's keys, and it rests: it draws only when a frame is due and no faster than
/// the screen refreshes, and in between it sleeps until something is due: a frame, a start, a timer, a song, a step
/// of a fade, preparing what comes next, or the viewer.
class TStandardSlideShowPlayer : public TRealTimeSlideShowPlayer {
    LUMORA_CLASS(TStandardSlideShowPlayer, TRealTimeSlideShowPlayer)
public:
    QString Caption() const override;
    const TClass* PlayerWindowClass() const override;
    const TClass* PlayerPropertiesClass() const override;

    /// The show came to its end without an object to play, and was not repeated.
    bool FoundNothingToPlay() const { return m_foundNothingToPlay; }

    /// How long the player sleeps after a pass unless the viewer or the window wakes it; none: until they do.
    std::optional<std::chrono::milliseconds> RestLength();

protected:
    bool PlayerWindowProc(TWindowMessage& message) override;
    TAskSlideShowEndResult AskSlideShowEnd(TAskSlideShowEndResults offered) override;
    /// A repeat of a show that played nothing would play nothing again, at once and without end.
    void RepeatSlideShow() override;
    void MessageLoop(TObject* sender) override;
    int DoActiveSlideShowObjects(TSlideShowObjectList& list) override;
    void DoInitializingSlideShowObjects(TSlideShowObjectList& list, int budget) override;
    int MostObjectsPreparedAhead() const override;

private:
    using TSteadyClock = std::chrono::steady_clock;

    /// The show time at which the active objects need their next frame.
    Int64 NextFrameTime() const;
    /// The show time at which the next prepared object joins them.
    Int64 NextStartTime() const;
    /// The show time from which a pass has objects to prepare; MinInt when it has now.
    Int64 NextPreparationTime();
    /// The show time at which the next object comes within the look-ahead.
    Int64 NextLookAheadTime();
    bool HasVolumeCurves();
    void NoteFrame(int time, int wait);
    void Rest();
    void ReportFailure(const TSlideShowObject& object);

    /// When the objects, in their last frame, asked to be drawn again; and when that is done unasked.
    Int64 m_requestedFrameTime = 0;
    Int64 m_routineFrameTime = 0;
    TSteadyClock::time_point m_nextRefresh;
    QSet<QString> m_reportedFiles;
    bool m_playedSinceStart = false;
    bool m_foundNothingToPlay = false;
};

/// Plays the show with the player that it names and the player settings that it carries; from its beginning when
/// there is no start object. Afterwards the show is as it was. Throws when that player is not to be had.
void PlayShow(TSlideShow& show, TSlideShowObject* startObject, bool clone);

}  // namespace Lumora

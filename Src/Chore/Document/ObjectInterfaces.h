#pragma once

#include "Chore/Document/SlideShowObject.h"
#include "Platform/Graphics/Geometry.h"

// The interfaces through which the player, the views and the host reach objects of every kind. Those for editing in
// a preview are in PreviewEditorInterfaces.h.

namespace Lumora {

class TBitmap32;
class TCustomSlideShowPlayer;
class TSlideShowObjectEvent;
class TSlideShowObjectEventList;
class TSlideShowObjectExif;
class TSlideShowObjectInitializationList;
class TSlideShowSound;
class TTimeToIntegerValue;
class TTimeToVector2DValue;
struct TFont;

enum TPlayableStatus : Byte {
    psNone,
    /// Taken into preparation and not yet played.
    psFirstLoop,
    psRunning,
    psEnded,
    psAborted
};

/// An object that the player prepares and plays. Times are in milliseconds.
class IPlayable : public virtual ISlideShowObject {
public:
    static constexpr TGUID IID = "{82715B8F-3BE1-4E73-A42E-000000000110}";

    /// One pass; last marks the final one. Returns for how long the object needs no further pass, -1 for every pass.
    virtual int Play(TCustomSlideShowPlayer& player, bool last) = 0;
    virtual bool Ended() const = 0;
    virtual void Abort() = 0;
    virtual TPlayableStatus Status() const = 0;

    /// @name Preparation, in levels of steps
    /// @{
    virtual bool Initialized() const = 0;
    virtual int InitializationTime(TCustomSlideShowPlayer& player, int level) = 0;
    /// The remaining steps of the current level; null until a level is built.
    virtual TSlideShowObjectInitializationList* InitializationList() const = 0;
    /// Moves on without building the new level. True when there is none left.
    virtual bool NextInitializationLevel() = 0;
    virtual void BuildInitializationList(TCustomSlideShowPlayer& player, int level) = 0;
    /// Runs one step.
    virtual bool Initialize(TCustomSlideShowPlayer& player, int id) = 0;
    /// Runs the remaining steps of all levels, up to the first that fails.
    virtual void InitializeAll(TCustomSlideShowPlayer& player) = 0;
    /// Releases what preparing and playing have made, so that the object can play anew.
    virtual void DeInit() = 0;
    /// Releases what the object keeps for as long as the player runs.
    virtual void DeInitPlayer() = 0;
    /// Called when the player takes the object into preparation.
    virtual void BeforeInitialization() = 0;
    /// @}

    /// @name The place on the time line
    /// @{

    /// -1 until the player has laid out the show.
    virtual int GetStartTime() const = 0;
    virtual void SetStartTime(int value) = 0;
    /// The start within a parallel group.
    virtual int GetOffsetTime() const = 0;
    virtual void SetOffsetTime(int value) = 0;
    /// The show time has jumped.
    virtual void SlideShowTimeChanged(int time) = 0;
    virtual void SetOrder(int value) = 0;
    virtual int GetOrder() const = 0;
    /// @}

    /// @name Events
    /// @{

    /// Null when there are none.
    virtual TSlideShowObjectEventList* UsedEvents() const = 0;
    /// A new, empty list in place of the present one.
    virtual TSlideShowObjectEventList& CreateUsedEvents() = 0;
    /// The object's event of exactly that class; null when it has none.
    virtual TSlideShowObjectEvent* CheckEvent(const TClass* eventClass) const = 0;
    /// The event classes that an editor offers for the object.
    virtual TClassList SupportedEvents() const = 0;
    /// Runs the event's actions.
    virtual void ExecuteEvent(TCustomSlideShowPlayer& player, TSlideShowObjectEvent& event) = 0;
    /// @}
};

/// A mark for plug-ins and hosts: the viewer can jump to the object.
class IJumpable : public virtual ISlideShowObject {
public:
    static constexpr TGUID IID = "{82715B8F-3BE1-4E73-A42E-000000000120}";
};

/// An object that draws.
class IVisible : public virtual ISlideShowObject {
public:
    static constexpr TGUID IID = "{82715B8F-3BE1-4E73-A42E-000000000170}";

    /// The part of the player's frame that the object changed in this pass.
    virtual TRect RectAffected() const = 0;
    /// Puts back what the object covered in the last pass.
    virtual void RestoreBackground(TCustomSlideShowPlayer& player) = 0;
    /// Draws outside the player, into a bitmap that stands for the whole screen. Previews pass finalQuality false.
    virtual bool Draw(TBitmap32& bitmap, bool finalQuality) = 0;
    virtual bool InitializePreview(TBitmap32& bitmap) = 0;
    virtual void DeInitPreview() = 0;
    virtual bool PreviewInitialized() = 0;
    /// Whether anything behind the object shows.
    virtual bool BackgroundVisible() const = 0;
};

/// A motion path. As with the other envelopes, it is null until it is created, and creating it again keeps it.
class IMoveable : public virtual IVisible {
public:
    static constexpr TGUID IID = "{82715B8F-3BE1-4E73-A42E-000000000171}";

    virtual TTimeToVector2DValue* GetMoveable() const = 0;
    virtual void CreateMoveable() = 0;
};

/// An envelope in hundredths of a degree.
class IRotateable : public virtual IVisible {
public:
    static constexpr TGUID IID = "{82715B8F-3BE1-4E73-A42E-000000000172}";

    virtual TTimeToIntegerValue* GetRotateable() const = 0;
    virtual void CreateRotateable() = 0;
};

/// An envelope from 0 to 10000.
class IZoomable : public virtual IVisible {
public:
    static constexpr TGUID IID = "{82715B8F-3BE1-4E73-A42E-000000000173}";

    virtual TTimeToIntegerValue* GetZoomable() const = 0;
    virtual void CreateZoomable() = 0;
};

/// An envelope of alpha values.
class ITransparency : public virtual IVisible {
public:
    static constexpr TGUID IID = "{82715B8F-3BE1-4E73-A42E-000000000174}";

    virtual TTimeToIntegerValue* GetTransparency() const = 0;
    virtual void CreateTransparency() = 0;
    virtual void FreeTransparency() = 0;
};

/// A group whose children play at the same time.
class IParallel : public virtual ICollection {
public:
    static constexpr TGUID IID = "{82715B8F-3BE1-4E73-A42E-000000000181}";

    virtual QString GetName() const = 0;
    virtual void SetName(const QString& value) = 0;
};

/// A chapter: a group whose children play one after another.
class IContainer : public virtual ICollection {
public:
    static constexpr TGUID IID = "{82715B8F-3BE1-4E73-A42E-000000000182}";

    virtual QString GetName() const = 0;
    virtual void SetName(const QString& value) = 0;
};

/// A collage: a group that draws its children into one picture.
class IMerge : public virtual ICollection {
public:
    static constexpr TGUID IID = "{82715B8F-3BE1-4E73-A42E-000000000183}";
};

/// An object whose costly preparation runs on worker threads. The player lets it begin as soon as it takes the object
/// into preparation, or, when it holds back how many objects are prepared ahead, once the object's turn has come. The
/// object's steps then take what the workers have made, and wait only when the object is due.
class IPreparedAhead : public virtual ISlideShowObject {
public:
    static constexpr TGUID IID = "{6A0E5C3D-91B4-4F27-8D6A-3C5B7E9F1A20}";

    /// The estimate of a step that would have to wait for a worker: more than any pass has to spare, so that it runs
    /// ahead of time only once the work is done.
    static constexpr int PendingEstimate = 24 * 60 * 60 * 1000;

    /// Returns at once. Beginning what has begun or is done changes nothing; DeInit takes it back.
    virtual void BeginPreparation(TCustomSlideShowPlayer& player) = 0;
    /// Whether work has begun that is not done yet. Never blocks.
    virtual bool PreparationUnderWay() const = 0;
    /// Brings the estimates of its coming steps in line with the workers: beyond any budget while the work that
    /// a step takes is under way, the step's own cost once it is done. The player calls it before it reads them.
    virtual void UpdateEstimates() = 0;
    /// How many objects it counts as where the player bounds how many are prepared ahead: as many as the pictures
    /// it holds, or will hold once it has begun. One for an object that makes one picture.
    virtual int PreparedAheadCount() const { return 1; }
};

/// An object that brings further objects for the player to play beside it.
class IComposite : public virtual ISlideShowObject {
public:
    static constexpr TGUID IID = "{82715B8F-3BE1-4E73-A42E-000000000184}";

    /// The list stays the object's; null when there is nothing to play.
    virtual TSlideShowObjectList* CreateChildren() = 0;
};

/// A mark for plug-ins and hosts: the object matters while a show plays.
class IRunTime : public virtual ISlideShowObject {
public:
    static constexpr TGUID IID = "{82715B8F-3BE1-4E73-A42E-000000000190}";
};

/// Parent of the interfaces that only editors use.
class IDesignTime : public virtual ISlideShowObject {
public:
    static constexpr TGUID IID = "{82715B8F-3BE1-4E73-A42E-0000000001A0}";
};

/// Names the frame that edits the object: by its class, or by the name of one of the host's.
class IPropertyFrame : public virtual IDesignTime {
public:
    static constexpr TGUID IID = "{82715B8F-3BE1-4E73-A42E-0000000001A2}";

    virtual const TClass* GetPropertyFrameClass() const = 0;
    virtual QString GetPropertyFrameClassName() const = 0;
};

/// An object that plays a sound file.
class ISound : public virtual ISlideShowObject {
public:
    static constexpr TGUID IID = "{82715B8F-3BE1-4E73-A42E-0000000001B0}";

    /// The sound being played; null while the object is not prepared.
    virtual TSlideShowSound* GetSound() const = 0;
    /// The file opened once more; null when it does not open.
    virtual std::shared_ptr<TSlideShowSound> GetSoundCopy() const = 0;
    virtual void FadeTo(TCustomSlideShowPlayer& player, Byte volume, int time) = 0;
    virtual bool HasSound() const = 0;
    virtual QString GetSoundFilename() const = 0;
    virtual void SetSoundFilename(const QString& value) = 0;
};

/// An object that offers the search a text of its own.
class ISearchableText : public virtual ISlideShowObject {
public:
    static constexpr TGUID IID = "{82715B8F-3BE1-4E73-A42E-0000000001C0}";

    virtual QString GetSearchableText() const = 0;
};

/// An object that shows a text or is named by one.
class IText : public virtual ISlideShowObject {
public:
    static constexpr TGUID IID = "{82715B8F-3BE1-4E73-A42E-000000000210}";

    virtual QString GetText() const = 0;
    virtual void SetText(const QString& value) = 0;
};

/// An object that users can tag.
class IKeywords : public virtual ISlideShowObject {
public:
    static constexpr TGUID IID = "{82715B8F-3BE1-4E73-A42E-000000000211}";

    virtual QString GetKeywords() const = 0;
    virtual void SetKeywords(const QString& value) = 0;
};

/// A picture's metadata, which is read on first use.
class IEXIF : public virtual ISlideShowObject {
public:
    static constexpr TGUID IID = "{82715B8F-3BE1-4E73-A42E-000000000212}";

    virtual bool HasExif() = 0;
    /// Null when there is none.
    virtual TSlideShowObjectExif* GetExif() = 0;
    /// Reads the metadata again; True when the file has some.
    virtual bool ReloadEXIF() = 0;
};

/// An object that draws text in a font.
class IFont : public virtual ISlideShowObject {
public:
    static constexpr TGUID IID = "{82715B8F-3BE1-4E73-A42E-000000000214}";

    virtual bool HasFont() const = 0;
    virtual TFont GetFont() const = 0;
};

}  // namespace Lumora

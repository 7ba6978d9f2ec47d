/*
 * Shows a picture, a styled caption and a sound as one slide show object. The caption is laid out
 * by InitText, after which GetDrawRect knows its height; Scale then paints it into the final
 * picture, while Draw lays it over previews. The sound is played by a child object that
 * CreateChildren builds anew from this object's settings. In the editor, mouse input goes to a
 * helper with a rectangle for each movable part, and TakeEditRects carries its changes back into
 * the placements. Changes from elsewhere go through ContentReplaced, which discards those
 * rectangles and the text measurements.
 */
#include "Objects/Text/PicTextSoundCompositeSlideShowObject.h"

#include "Chore/Core/QBFStreamWinTypes.h"
#include "Chore/Core/SlideShowGlobals.h"
#include "Chore/Document/MusicProperties.h"
#include "Chore/Document/SlideShow.h"
#include "Chore/Sound/SlideShowSoundSystem.h"
#include "MiscUnits/GR32_Tools.h"
#include "Objects/Text/OutlineTools.h"

namespace Lumora {

using namespace OutlineTools;

namespace {

constexpr TResourceString _sCompositeCaption{"Bild, Text, Sound"};
constexpr TResourceString _sCompositeDescription{"Objekt das ein Bild, einen Text und einen Sound vereint"};
// Stands for a sound that could not be opened, and is saved to the stream like any length. Zero
// stays free as a real length.
constexpr int NotMeasured = -1;

// The rectangles of the preview helper.
constexpr int PictureItem = 0;
// Comes after the picture, so a helper with a single rectangle has no caption item.
constexpr int CaptionItem = 1;

}  // namespace

TPicTextSoundCompositeSlideShowObject::TPicTextSoundCompositeSlideShowObject() : TStyledText(tpBottom, {}) {}

TPicTextSoundCompositeSlideShowObject::~TPicTextSoundCompositeSlideShowObject() = default;

QString TPicTextSoundCompositeSlideShowObject::Caption() const
{
    return _sCompositeCaption;
}

QString TPicTextSoundCompositeSlideShowObject::Description() const
{
    return _sCompositeDescription;
}

int TPicTextSoundCompositeSlideShowObject::GetDuration() const
{
    if (!HasSound())
        return Inherited::GetDuration();
    // The sound's length counts only if it was measured; otherwise the object's own duration
    // stands in.
    const Int64 duration = DurationFromSound && m_soundLength != NotMeasured ? m_soundLength : Inherited::GetDuration();
    const TSlideShow* show = FindOwnerSlideShow();
    const Int64 musicFade = show ? show->MusicProperties.SoundFadeTime : TMusicProperties().SoundFadeTime;
    // The fade time is added twice: a sound of 5000 with a fade of 1000 gives 7000. The sum is
    // made in 64 bits and clamped to the int range.
    return Saturate(duration + (FadeMusic ? 2 * musicFade : 0));
}

void TPicTextSoundCompositeSlideShowObject::SetTextPlacement(const TDoubleRect& value)
{
    m_textPlacement = value;
    ContentReplaced();
}

void TPicTextSoundCompositeSlideShowObject::SetPlacement(const TDoubleRect& value)
{
    StorePlacement(value);
    ContentReplaced();
}

// Call it after the new values are stored. The stale edit rectangles and measurements are dropped
// before ContentChanged reports the change.
void TPicTextSoundCompositeSlideShowObject::ContentReplaced()
{
    ForgetEditRects();
    m_vectorText.ForceMeasure();
    ContentChanged();
}

bool TPicTextSoundCompositeSlideShowObject::InitText(const TRect& pictureRect, const TRect& screenRect)
{
    if (!IsFinite(m_textPlacement))
        return false;
    // A null rectangle tells GetDrawRect that nothing is measured yet. Without the reset, the
    // height of the previous layout would confine the new one.
    m_textRect = {};
    const TRect target = TargetRect(pictureRect.Width(), pictureRect.Height(), screenRect);
    // GetDrawRect answers with the room available to the text here, and with the box fitted to its
    // height once m_textRect is set.
    m_textRect = PrepareText(screenRect, GetDrawRect(target, screenRect));
    return true;
}

// Depends on m_textRect, so the result differs before and after InitText. A designed caption has
// its own box and ignores the measured height.
TFixedRect TPicTextSoundCompositeSlideShowObject::GetDrawRect(const TRect& pictureRect, const TRect& screenRect)
{
    if (TextPosition() == tpDesigned)
        return DesignedBox(screenRect);

    const bool measured = !IsNullRect(m_textRect);
    const TFixed height = GR32_Tools::FixedRectHeight(m_textRect);
    const TFixedRect screen = FixedRect(screenRect);
    // A bottom caption gets its band even before measuring, with height zero; the other band
    // positions start from the whole screen.
    if (TextPosition() != tpBelow)
        return measured || TextPosition() == tpBottom ? BandBox(screenRect, height) : screen;

    const TFixedRect picture = FixedRect(pictureRect);
    if (!measured)
        return {picture.Left, picture.Bottom, picture.Right, screen.Bottom};
    // The caption hangs below the picture but is pushed up where the screen ends. With a picture
    // bottom of 500, a height of 60 and a screen bottom of 540 it spans 480 to 540, covering 20
    // pixels of the picture.
    const Int64 bottom = std::min<Int64>(Int64(picture.Bottom) + height, screen.Bottom);
    return {picture.Left, Saturate(bottom - height), picture.Right, Saturate(bottom)};
}

// Without a picture, the placement itself serves as the area the caption is positioned by.
TRect TPicTextSoundCompositeSlideShowObject::PictureOrArea(const TRect& screenRect) const
{
    return Picture ? PictureRect(screenRect) : RectTools::PlacementRectToRect(GetPlacement(), screenRect);
}

void TPicTextSoundCompositeSlideShowObject::SetSoundFilename(const QString& value)
{
    // The name is stored before it is compared, since GetSoundCopy below opens the sound by the
    // stored name. Setting the same name again neither measures nor reports a change.
    if (std::exchange(m_soundFilename, value) == value)
        return;
    const auto sound = GetSoundCopy();
    m_soundLength = sound ? sound->GetLength() : NotMeasured;
    ContentChanged();
}

QString TPicTextSoundCompositeSlideShowObject::ResolvedSoundFilename() const
{
    const QString resolved = GetSoundFilename();
    // Falls back to the stored name, so callers still have a name to show or try when it cannot be
    // resolved.
    return resolved.isEmpty() ? m_soundFilename : resolved;
}

ISound* TPicTextSoundCompositeSlideShowObject::SoundChild() const
{
    // Null until CreateChildren has run and again after FreeCompositeList, so GetSound and FadeTo
    // check it.
    return m_compositeList ? dynamic_cast<ISound*>(m_compositeList->First()) : nullptr;
}

TSlideShowSound* TPicTextSoundCompositeSlideShowObject::GetSound() const
{
    return SoundChild() ? SoundChild()->GetSound() : nullptr;
}

std::shared_ptr<TSlideShowSound> TPicTextSoundCompositeSlideShowObject::GetSoundCopy() const
{
    // Opens the sound by name, independently of the child, so it also works before CreateChildren.
    return SlideShowSoundSystem::OpenSound(ResolvedSoundFilename());
}

void TPicTextSoundCompositeSlideShowObject::FadeTo(TCustomSlideShowPlayer& player, Byte volume, int time)
{
    if (ISound* child = SoundChild())
        child->FadeTo(player, volume, time);
}

// The returned list still belongs to this object. It is valid until the next CreateChildren or
// FreeCompositeList, which DeInitPlayer calls.
TSlideShowObjectList* TPicTextSoundCompositeSlideShowObject::CreateChildren()
{
    FreeCompositeList();
    m_compositeList = std::make_unique<TSlideShowObjectList>(this);
    if (HasSound()) {
        auto sound = std::make_unique<TSoundSlideShowObject>();
        sound->SetOwner(Owner());
        sound->SetSoundFilename(m_soundFilename);
        // The child gets the whole duration, including the time added for fading the music.
        sound->SetDuration(GetDuration());
        sound->SetStartTime(GetStartTime());
        sound->AssignSoundSettings(*this);
        // Must follow AssignSoundSettings, and can only switch the flag on. If the object lasts
        // longer than its measured sound, say 7000 against 5000, the child goes by the sound's own
        // length.
        sound->DurationFromSound |= m_soundLength != NotMeasured && GetDuration() > m_soundLength;
        m_compositeList->Add(std::move(sound));
    }
    return m_compositeList.get();
}

void TPicTextSoundCompositeSlideShowObject::FreeCompositeList()
{
    m_compositeList.reset();
}

QStringList TPicTextSoundCompositeSlideShowObject::GetAllFilenames() const
{
    QStringList names = Inherited::GetAllFilenames();
    return HasSound() ? names << ResolvedSoundFilename() : names;
}

QStringList TPicTextSoundCompositeSlideShowObject::GetAllRawFilenames() const
{
    QStringList names = Inherited::GetAllRawFilenames();
    return HasSound() ? names << m_soundFilename : names;
}

void TPicTextSoundCompositeSlideShowObject::ChangeFilename(const QString& oldName, const QString& newName)
{
    Inherited::ChangeFilename(oldName, newName);
    // The file may be known by either name, as GetAllRawFilenames gives the stored one and
    // GetAllFilenames the resolved one. The name is assigned directly, so the measured length is
    // kept.
    if (HasSound() && (oldName == m_soundFilename || oldName == ResolvedSoundFilename()))
        m_soundFilename = newName;
}

void TPicTextSoundCompositeSlideShowObject::FillInitializationList(TCustomSlideShowPlayer& player, int level)
{
    Inherited::FillInitializationList(player, level);
    // Added after the inherited steps, because preparing the transition reads the picture.
    if (WantsSteps(level, TEntryTransition::Level))
        TEntryTransition::AddStep(*InitializationList(), player);
}

bool TPicTextSoundCompositeSlideShowObject::Initialize(TCustomSlideShowPlayer& player, int id)
{
    // The base class sees every step, but for the transition's own id its result is ignored.
    const bool inherited = Inherited::Initialize(player, id);
    if (id != TEntryTransition::Level)
        return inherited;
    const bool ready = TEntryTransition::MeasureStep(player, [&] { return InitTransition(player); });
    if (!ready)
        SetLoadError(true);
    return ready;
}

bool TPicTextSoundCompositeSlideShowObject::InitTransition(TCustomSlideShowPlayer& player)
{
    // Without a picture there is nothing to prepare, and that counts as success.
    return !Picture || m_entry.Init(player, PictureRect(Frame(player).BoundsRect()), *Picture);
}

bool TPicTextSoundCompositeSlideShowObject::Scale(const TRect& screenRect, TStretchFilter filter,
                                                  std::optional<TBitmap32>& bitmap, bool previewOnly)
{
    // Reset first, so that only a run which reaches ComposeWithMargin leaves it set.
    m_transparentMargin = false;
    if (!bitmap || !ShowsCaption())
        return Inherited::Scale(screenRect, filter, bitmap, previewOnly);

    return IsFinite(GetPlacement()) && Succeeds([&] {
               // The caption must be laid out before the branches below, which all rely on its
               // measured height. A preview is scaled without the caption, since Draw adds it.
               const TRect target = TargetRect(screenRect);
               if (!InitText(target, screenRect))
                   return false;
               if (!previewOnly && !FillBorder()) {
                   // ComposeWithMargin reads the old bitmap by reference; it is replaced only once
                   // the composed one is complete.
                   bitmap = ComposeWithMargin(*bitmap, target, screenRect, filter);
                   return true;
               }
               const bool scaled = Inherited::Scale(screenRect, filter, bitmap, previewOnly);
               if (scaled && !previewOnly)
                   m_vectorText.DrawRect(GetDrawRect(target, screenRect), &*bitmap, false);
               return scaled;
           });
}

// Makes one bitmap just large enough for picture and caption. A picture at (100, 50, 500, 350)
// with a caption at (100, 350, 500, 410) gives 400 by 360 pixels, with the caption at (0, 300,
// 400, 360) inside.
TBitmap32 TPicTextSoundCompositeSlideShowObject::ComposeWithMargin(const TBitmap32& picture, const TRect& target,
                                                                   const TRect& screenRect, TStretchFilter filter)
{
    const TRect caption = RoundToClosest(GetDrawRect(target, screenRect));
    const TRect both = caption.United(target);
    // Widened before negating, as the negative of the smallest int does not fit an int.
    const auto local = [&](const TRect& rect) { return rect.Moved(-Int64(both.Left), -Int64(both.Top)); };

    TBitmap32 composed(both.Width(), both.Height());
    composed.DrawMode = dmBlend;
    CopyScaled(composed, local(target), picture, filter);
    m_vectorText.DrawRect(FixedRect(local(caption)), &composed, false);
    // The bitmap now covers more than the picture, so the play helper must place the joint
    // rectangle.
    PlayHelper = TBaseBitmapPlayHelper{RectTools::RectToPlacementRect(both, screenRect)};
    ForgetFullSize();
    m_transparentMargin = true;
    return composed;
}

TDrawMode TPicTextSoundCompositeSlideShowObject::PictureDrawMode() const
{
    return m_transparentMargin ? dmBlend : Inherited::PictureDrawMode();
}

int TPicTextSoundCompositeSlideShowObject::Play(TCustomSlideShowPlayer& player, bool last)
{
    // The last pass, and any pass the transition declines by returning false, goes to the base
    // class.
    if (const int time = ElapsedTime(player); !last && m_entry.Running(time)) {
        SetStatus(psRunning);
        ClearAffectedRect();
        SetUpPicture();
        if (m_entry.Play(*this, player, time))
            return NeedsEveryPass;
    }
    return Inherited::Play(player, last);
}

void TPicTextSoundCompositeSlideShowObject::FreePicture()
{
    // The transition was prepared from the picture, so it is released before the picture goes.
    m_entry.DeInit();
    Inherited::FreePicture();
    m_transparentMargin = false;
    ClearPreviewInitialized();
}

void TPicTextSoundCompositeSlideShowObject::DeInit()
{
    Inherited::DeInit();
    m_vectorText.FreeData();
}

void TPicTextSoundCompositeSlideShowObject::DeInitPlayer()
{
    Inherited::DeInitPlayer();
    FreeCompositeList();
}

// Without a picture Scale leaves before it reaches InitText, so the caption is laid out here.
bool TPicTextSoundCompositeSlideShowObject::InitializePreview(TBitmap32& bitmap)
{
    const TRect screen = bitmap.BoundsRect();
    // Scaling a picture prepares the caption too.
    const bool ready =
        Inherited::InitializePreview(bitmap) && (Picture || !ShowsCaption() || InitText(PictureOrArea(screen), screen));
    CreatePreviewEditorHelper().PreviewInitialized = ready;
    return ready;
}

bool TPicTextSoundCompositeSlideShowObject::Draw(TBitmap32& bitmap, bool finalQuality)
{
    const bool drawn = Inherited::Draw(bitmap, finalQuality);
    const TRect screen = bitmap.BoundsRect();
    // Drawn after the picture, so that it lies on top. In final quality Scale has already painted
    // it into the picture.
    if (!finalQuality && ShowsCaption())
        m_vectorText.DrawRect(GetDrawRect(PictureOrArea(screen), screen), &bitmap, false);
    return drawn;
}

std::unique_ptr<TPreviewEditorHelper> TPicTextSoundCompositeSlideShowObject::NewPreviewEditorHelper()
{
    return std::make_unique<TMultiMoveRectPreviewEditorHelper>(EditRectCount());
}

// Every mouse and selection method gets the helper through here, so that its rectangles match the
// current caption. The cast relies on NewPreviewEditorHelper and throws for a helper of another
// type.
TMultiMoveRectPreviewEditorHelper& TPicTextSoundCompositeSlideShowObject::CorrectHelpers(const TPreviewEditorInfo& info)
{
    auto& editor = dynamic_cast<TMultiMoveRectPreviewEditorHelper&>(CreatePreviewEditorHelper());
    // The caption may have come, gone or changed its position since the helper was made.
    editor.SetCount(EditRectCount());
    for (int item = 0; item < editor.Count(); ++item) {
        // Only empty rectangles are filled in; overwriting the others would undo a drag in
        // progress.
        if (TRect& rect = editor.GetItems(item).Rect; rect.IsEmpty())
            rect = PlacedRect(item, info);
    }
    return editor;
}

TRect TPicTextSoundCompositeSlideShowObject::PlacedRect(int item, const TPreviewEditorInfo& info)
{
    // The caption's box is rounded outwards, so the rectangle on screen never cuts into it.
    return item == PictureItem ? GetBoundsRect(info) : RoundOutwards(DesignedBox(info.FrameBitmap->BoundsRect()));
}

void TPicTextSoundCompositeSlideShowObject::TakeEditRects(TMultiMoveRectPreviewEditorHelper& editor,
                                                          const TPreviewEditorInfo& info)
{
    // Uses StorePlacement rather than SetPlacement, whose ContentReplaced would discard the edit
    // rectangles in the middle of a drag. The caption's placement below is written directly for
    // the same reason.
    if (TDoubleRect placement = Placement(); editor.GetItems(PictureItem).StoreRect(placement, info))
        StorePlacement(placement);
    if (editor.Count() > CaptionItem)
        editor.GetItems(CaptionItem).StoreRect(m_textPlacement, info);
    ForceUpdatePlacement(info.FrameBitmap->BoundsRect());
    ObjectNeedRedraw();
}

void TPicTextSoundCompositeSlideShowObject::ForceUpdatePlacement(const TRect& screenRect)
{
    Inherited::ForceUpdatePlacement(screenRect);
    // The room for the text depends on the placement, so earlier measurements no longer hold.
    m_vectorText.ForceMeasure();
}

bool TPicTextSoundCompositeSlideShowObject::MouseDown(const TPreviewEditorInfo& info)
{
    auto& editor = CorrectHelpers(info);
    const bool handled = editor.MouseDown(info);
    if (handled)
        TakeEditRects(editor, info);
    return handled;
}

bool TPicTextSoundCompositeSlideShowObject::MouseMove(const TPreviewEditorInfo& info)
{
    auto& editor = CorrectHelpers(info);
    const bool handled = editor.MouseMove(info);
    if (handled)
        TakeEditRects(editor, info);
    return handled;
}

bool TPicTextSoundCompositeSlideShowObject::MouseUp(const TPreviewEditorInfo& info)
{
    // Takes nothing over: MouseDown and MouseMove have already stored each change they handled.
    return CorrectHelpers(info).MouseUp(info);
}

TCursor TPicTextSoundCompositeSlideShowObject::GetMouseCursor(const TPreviewEditorInfo& info)
{
    return CorrectHelpers(info).GetMouseCursor(info);
}

void TPicTextSoundCompositeSlideShowObject::AfterDrawObject(const TPreviewEditorInfo& info)
{
    auto& editor = CorrectHelpers(info);
    for (int item = 0; item < editor.Count(); ++item)
        DrawSelection(info, PlacedRect(item, info), editor.GetItems(item).HandleSize);
}

void TPicTextSoundCompositeSlideShowObject::DoAssign(const TSlideShowObject& source)
{
    Inherited::DoAssign(source);
    // A source of another class passes on only what the base class copies.
    const auto* other = dynamic_cast<const TPicTextSoundCompositeSlideShowObject*>(&source);
    if (!other)
        return;
    m_entry.Assign(other->m_entry);
    AssignText(*other);
    ShowText = other->ShowText;
    m_soundFilename = other->m_soundFilename;
    // Copied with the name, which spares opening the sound again.
    m_soundLength = other->m_soundLength;
    AssignSoundSettings(*other);
    ContentReplaced();
}

bool TPicTextSoundCompositeSlideShowObject::SaveToQBFStream(TQBFStreamWinTypes& stream) const
{
    return Inherited::SaveToQBFStream(stream) && Succeeds([&] {
               // A transition that fails to save makes the result false, but the text and sound
               // are still written. The order here must match LoadFromQBFStream.
               const bool complete = m_entry.Save(stream);
               stream.WriteSubChunk([&] {
                   WriteText(stream);
                   stream.WriteBool(ShowText);
               });
               stream.WriteSubChunk([&] {
                   stream.WriteString(m_soundFilename);
                   stream.WriteInteger(m_soundLength);
                   WriteSoundSettings(stream);
               });
               return complete;
           });
}

bool TPicTextSoundCompositeSlideShowObject::LoadFromQBFStream(TQBFStreamWinTypes& stream)
{
    return Inherited::LoadFromQBFStream(stream) && Succeeds([&] {
               // A damaged transition fails the load, but what follows it is read all the same.
               const bool transitionRead = m_entry.Load(stream);
               stream.ReadSubChunk([&] {
                   ReadText(stream);
                   ShowText = stream.ReadBool();
               });
               stream.ReadSubChunk([&] {
                   m_soundFilename = stream.ReadString();
                   // Taken from the stream as it was measured when the name was set; the sound is
                   // not opened here.
                   m_soundLength = stream.ReadInteger();
                   ReadSoundSettings(stream);
               });
               // Runs even after a damaged transition, because the text and sound have been
               // replaced by then.
               ContentReplaced();
               return transitionRead;
           });
}

void PicTextSoundCompositeSlideShowObject::StartUp()
{
    // The plugin list must exist by now, and must still exist when ShutDown removes the class from
    // it.
    SlideShowGlobals::SlideShowPlugins->RegisterPluginAndClass(TPicTextSoundCompositeSlideShowObject::Class());
}

void PicTextSoundCompositeSlideShowObject::ShutDown()
{
    SlideShowGlobals::SlideShowPlugins->UnregisterPlugin(TPicTextSoundCompositeSlideShowObject::Class());
}

}  // namespace Lumora

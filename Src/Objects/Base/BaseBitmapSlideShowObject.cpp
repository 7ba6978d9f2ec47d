/*
 * Shows one picture in a slide, both in playback and in the editor's preview. LoadPic and
 * PicToBitmap32 bring it into memory, and an initialization step scales it, unless
 * TakePreparedPicture delivers one that a worker has scaled already. Play then copies the result
 * to the frame without scaling, while Draw scales at drawing time. Picture, m_fullSize,
 * m_scaledAhead and PlayHelper describe the picture together and have to change together. The
 * mouse handlers edit the stored placement, whereas playback goes by GetPlacement.
 */
#include "Objects/Base/BaseBitmapSlideShowObject.h"

#include "Chore/Core/Benchmark.h"
#include "Chore/Core/QBFStreamWinTypes.h"
#include "Chore/Document/CustomSlideShowPlayer.h"
#include "Chore/Document/SlideShow.h"
#include "Chore/Document/SlideShowProperties.h"
#include "Media/Thumbnail.h"
#include "MiscUnits/GR32_Tools.h"
#include "Objects/Base/PictureLoading.h"
#include "Objects/Base/PicturePreparation.h"
#include "Platform/Graphics/Lines.h"

#include <cmath>

namespace Lumora {

using namespace RectTools;

namespace {

// The estimate and the measurement of the scaling step share this key, so measured durations can
// serve later estimates.
constexpr const char* ScaleBenchmark = "Scale";
constexpr int ScaleEstimate = 500;

// By TPlacementMode: how many halves of the spare room lie before the picture, across and down.
constexpr TPoint Alignments[] = {{1, 1}, {0, 0}, {2, 0}, {0, 2}, {2, 2}, {1, 0}, {1, 2}, {0, 1}, {2, 1}};
// By TBlendMode.
constexpr TDrawMode DrawModes[] = {dmOpaque, dmBlend, dmAdd, dmSub, dmModulate, dmMin, dmMax};

// Placements are fractions of the screen, so this one covers all of it.
constexpr TDoubleRect WholeScreen{0, 0, 1, 1};

bool SameSize(const TRect& a, const TRect& b)
{
    return a.Width() == b.Width() && a.Height() == b.Height();
}

}  // namespace

TRect BaseBitmapSlideShowObject::TargetRect(int width, int height, const TDoubleRect& placement,
                                            const TRect& screenRect, TPlacementMode mode, bool stretch,
                                            bool keepProportions)
{
    const TRect area = PlacementRectToRect(placement, screenRect);
    TRect target = Bounds(area.Left, area.Top, width, height);
    // Unstretched, the picture keeps its size and may be larger than the area. Stretched in
    // proportion, 800 x 600 in an area of 400 x 400 becomes 400 x 300.
    if (stretch)
        target = keepProportions ? ProportionalScale({0, 0, width, height}, area, false) : area;
    // The mode indexes the table next, so it has to be checked first.
    CheckIndex(mode, std::size(Alignments));
    // Each factor counts halves of the spare room. With 100 pixels to spare across, factors 0, 1
    // and 2 move the picture by 0, 50 and 100. For a picture 200 wider than the area the room is
    // -200, and factor 1 moves it by -100, so it sticks out equally on both sides. Int64 keeps the
    // difference and the product from overflowing.
    return target.Moved((Int64(area.Width()) - target.Width()) * Alignments[mode].X / 2,
                        (Int64(area.Height()) - target.Height()) * Alignments[mode].Y / 2);
}

TBaseBitmapSlideShowObject::TBaseBitmapSlideShowObject() = default;
TBaseBitmapSlideShowObject::~TBaseBitmapSlideShowObject() = default;

QString TBaseBitmapSlideShowObject::Caption() const
{
    return TResourceString("Bild");
}

QString TBaseBitmapSlideShowObject::Description() const
{
    return TResourceString("Eine beliebige Grafikdatei");
}

void TBaseBitmapSlideShowObject::SetPlacement(const TDoubleRect& value)
{
    ForgetEditRects();
    SetContent(m_fit.Placement, value);
}

TRect TBaseBitmapSlideShowObject::TargetRect(int width, int height, const TRect& screenRect) const
{
    return FitSettings().TargetRect(width, height, screenRect);
}

TRect TBaseBitmapSlideShowObject::TargetRect(const TRect& screenRect) const
{
    // A picture decoded at reduced size is still placed by the size in its file: 1000 x 750 pixels
    // read from a 4000 x 3000 file take the room of 4000 x 3000 when unstretched. An empty
    // m_fullSize means that the bitmap's own size counts. Picture must exist.
    const QSize size = m_fullSize.isEmpty() ? QSize(Picture->Width(), Picture->Height()) : m_fullSize;
    return TargetRect(size.width(), size.height(), screenRect);
}

// Takes the corner from the target but the size from the bitmap as it is, since playback copies it
// unscaled. The two sizes agree once Scale or a worker has done its part.
TRect TBaseBitmapSlideShowObject::PictureRect(const TRect& screenRect) const
{
    const TRect target = TargetRect(screenRect);
    return Picture->BoundsRect().Moved(target.Left, target.Top);
}

QString TBaseBitmapSlideShowObject::DocumentName() const
{
    const TSlideShow* show = FindOwnerSlideShow();
    return show ? show->FileName() : QString();
}

bool TBaseBitmapSlideShowObject::LoadPic(const QString& fileName, std::optional<TPicture>& picture,
                                         const TThumbnailInfo* thumbnail, const TNeededSize& neededSize)
{
    // A picture that is already there is kept, and m_loadError stays as it was.
    if (picture)
        return true;
    TPictureRequest request{.FileName = fileName, .NeededSize = neededSize};
    if (thumbnail) {
        // For a thumbnail the document's name comes from the request, not from the owning slide
        // show.
        request.DocumentName = PictureLoading::DocumentName(*thumbnail);
        request.ThumbnailSize = QSize(thumbnail->ThumbnailProperties->Width, thumbnail->ThumbnailProperties->Height);
    } else {
        request.DocumentName = DocumentName();
    }
    // Draw looks at this flag and shows the error picture when it is set.
    m_loadError = !Succeeds([&] { picture = PictureLoading::LoadPicture(request); });
    return !m_loadError;
}

bool TBaseBitmapSlideShowObject::PicToBitmap32(std::optional<TPicture>& picture, std::optional<TBitmap32>& bitmap,
                                               bool freePicture)
{
    if (!picture)
        return true;
    bitmap = GR32_Tools::PicToBitmap32(*picture);
    const QSize fullSize = picture->Graphic() ? picture->Graphic()->FullSize() : QSize();
    // Remembered only when the picture was decoded at another size than the file's; empty stands
    // for "the same". It has to be read before the picture is released below.
    m_fullSize = fullSize == QSize(bitmap->Width(), bitmap->Height()) ? QSize() : fullSize;
    if (freePicture)
        picture.reset();
    // An opaque picture is blended while it fades, see SetUpPicture, and alpha values left over
    // from the file would then show.
    if (m_blendMode == bmOpaque)
        bitmap->ResetAlpha();
    return true;
}

TBitmap32 TPictureFit::Fitted(const TBitmap32& picture, const TRect& screenRect, bool withBorder, QSize fullSize) const
{
    const auto [left, top, right, bottom] = Placement;
    // A placement can come from a stored document. NaN or infinity has no integer value, so it
    // must not get as far as the conversion to pixels.
    if (!std::isfinite(left) || !std::isfinite(top) || !std::isfinite(right) || !std::isfinite(bottom))
        throw Exception("Die Platzierung ist kein Rechteck");
    if (fullSize.isEmpty())
        fullSize = QSize(picture.Width(), picture.Height());
    const TRect target = TargetRect(fullSize.width(), fullSize.height(), screenRect);
    // Without a border the result is only as large as the target, and the caller has to position
    // it.
    if (!FillBorder || !withBorder)
        return picture.Scaled(target.Width(), target.Height(), Filter);
    // With a border the result is the whole screen: the fill colour with the picture drawn into
    // it, cut off at the edges.
    TBitmap32 screen(screenRect.Width(), screenRect.Height(), FillColor);
    TBitmap32 source(picture.Image());
    source.StretchFilter = Filter;
    screen.Draw(target, source);
    return screen;
}

// Replaces the stored placement by the one from GetPlacement. Code that edits or describes the
// document uses m_fit.Placement instead.
TPictureFit TBaseBitmapSlideShowObject::FitSettings() const
{
    TPictureFit fit = m_fit;
    fit.Placement = GetPlacement();
    return fit;
}

TPictureFit TBaseBitmapSlideShowObject::Fit(TCustomSlideShowPlayer& player) const
{
    TPictureFit fit = FitSettings();
    fit.Filter = Settings(player).GetStretchFilter();
    return fit;
}

void TBaseBitmapSlideShowObject::TakePreparedPicture(TPreparedPicture&& prepared)
{
    Picture = std::move(prepared.Bitmap);
    m_scaledAhead = prepared.Scaled;
    // A picture with its border filled is the screen, and fits it by its own size.
    m_fullSize = prepared.CoversScreen ? QSize() : prepared.FullSize;
    // CreatePlayHelper makes a helper only where there is none, so this one survives the
    // initialization steps that follow.
    if (prepared.CoversScreen)
        PlayHelper = TBaseBitmapPlayHelper{WholeScreen};
}

void TBaseBitmapSlideShowObject::CopyScaled(TBitmap32& dest, const TRect& target, const TBitmap32& picture,
                                            TStretchFilter filter)
{
    TBitmap32 source(picture.Image());
    source.StretchFilter = filter;
    dest.Draw(target, source);
}

// Brings the bitmap to its size on the screen, in place. With previewOnly the border is not drawn
// in and the play helper stays as it is. No bitmap counts as success.
bool TBaseBitmapSlideShowObject::Scale(const TRect& screenRect, TStretchFilter filter, std::optional<TBitmap32>& bitmap,
                                       bool previewOnly)
{
    if (!bitmap)
        return true;
    // What a worker has scaled for playback is left as it is.
    bool scaled = m_scaledAhead && !previewOnly;
    if (!scaled) {
        scaled = Succeeds([&] {
            TPictureFit fit = FitSettings();
            fit.Filter = filter;
            bitmap = fit.Fitted(*bitmap, screenRect, !previewOnly, m_fullSize);
            // The same condition under which Fitted returns a whole screen. From here on the
            // bitmap is placed as one: at 1920 x 1080 it fills the full placement exactly, no room
            // is left to align, and it lands at 0, 0. Keeping the old placement would position it
            // a second time.
            if (m_fit.FillBorder && !previewOnly) {
                PlayHelper = TBaseBitmapPlayHelper{WholeScreen};
                m_fullSize = QSize();
            }
        });
    }
    // Set after scaling because Fitted returns a new bitmap. After a failure the unscaled bitmap
    // gets them too.
    bitmap->StretchFilter = filter;
    bitmap->DrawMode = PictureDrawMode();
    return scaled;
}

TBenchmarkValue TBaseBitmapSlideShowObject::PictureSize() const
{
    return Picture ? TPicSizeBenchmarkValue::CreateWithValue(Picture->Width(), Picture->Height()) : TBenchmarkValue();
}

void TBaseBitmapSlideShowObject::FillInitializationList(TCustomSlideShowPlayer& player, int level)
{
    Inherited::FillInitializationList(player, level);
    if (WantsSteps(level, ScaleLevel)) {
        const int estimate = PicturePreparation::StepEstimate(
            ScaleSource(), player.Benchmark().GetDuration(ScaleBenchmark, PictureSize(), ScaleEstimate),
            PicturePreparation::DoneAheadEstimate);
        // ScaleLevel serves as the step's level and as its id, by which Initialize recognizes it.
        InitializationList()->Add({ScaleLevel, estimate, ScaleLevel});
    }
}

bool TBaseBitmapSlideShowObject::Initialize(TCustomSlideShowPlayer& player, int id)
{
    // Runs for each step, but its result counts only for steps other than scaling.
    const bool inherited = Inherited::Initialize(player, id);
    CreatePlayHelper();
    if (id != ScaleLevel)
        return inherited;
    // A picture that a worker has scaled says nothing of what scaling one here costs.
    return PicturePreparation::MeasureStep(
        player.Benchmark(), ScaleSource(), ScaleBenchmark, nullptr, PictureSize(),
        [&] { return Scale(Frame(player).BoundsRect(), Settings(player).GetStretchFilter(), Picture, false); });
}

PicturePreparation::TStepSource TBaseBitmapSlideShowObject::ScaleSource() const
{
    return m_scaledAhead ? PicturePreparation::TStepSource::FinishedWorker
                         : PicturePreparation::TStepSource::MainThread;
}

void TBaseBitmapSlideShowObject::CreatePlayHelper()
{
    // Gives playback its own copy of the placement. An existing helper stays, as it may already
    // stand for a picture that covers the screen.
    if (!PlayHelper)
        PlayHelper = TBaseBitmapPlayHelper{m_fit.Placement};
}

// The picture and the helper have to go together: a whole-screen helper left behind would stretch
// the placement of the next picture to the full screen.
void TBaseBitmapSlideShowObject::DeInit()
{
    Inherited::DeInit();
    FreePicture();
    FreePlayHelper();
}

void TBaseBitmapSlideShowObject::FreePicture()
{
    // The flags go with the bitmap. A leftover m_scaledAhead would keep Scale from scaling the
    // next picture, and a leftover m_fullSize would place it by the wrong size.
    Picture.reset();
    m_loadError = false;
    m_scaledAhead = false;
    m_fullSize = QSize();
}

TDrawMode TBaseBitmapSlideShowObject::PictureDrawMode() const
{
    CheckIndex(m_blendMode, std::size(DrawModes));
    return DrawModes[m_blendMode];
}

void TBaseBitmapSlideShowObject::SetUpPicture(int masterAlpha)
{
    const TDrawMode mode = PictureDrawMode();
    // Opaque drawing takes no account of the master alpha, so a fading picture is blended: opaque
    // at 128 becomes dmBlend, opaque at 255 stays dmOpaque, and dmAdd stays dmAdd at either value.
    Picture->DrawMode = mode == dmOpaque && masterAlpha < 255 ? dmBlend : mode;
    Picture->MasterAlpha = masterAlpha;
}

void TBaseBitmapSlideShowObject::PlayPicture(TCustomSlideShowPlayer& player, const TRect& target, int masterAlpha,
                                             bool last)
{
    TBitmap32& frame = Frame(player);
    // With a filled border the bitmap is the whole screen, so the whole frame changes.
    const TRect touched = m_fit.FillBorder ? frame.BoundsRect() : target;
    // Must precede the drawing, or the picture itself would be saved as background.
    if (!last)
        SaveBackground(touched, player);
    SetUpPicture(masterAlpha);
    frame.Draw(target.Left, target.Top, *Picture);
    AddAffectedRect(touched);
}

int TBaseBitmapSlideShowObject::Play(TCustomSlideShowPlayer& player, bool last)
{
    Inherited::Play(player, last);
    // Cleared before drawing, since PlayPicture adds the area it touches.
    ClearAffectedRect();
    if (Picture)
        PlayPicture(player, PictureRect(Frame(player).BoundsRect()), 255, last);
    return RemainingTime(player);
}

bool TBaseBitmapSlideShowObject::Draw(TBitmap32& bitmap, bool)
{
    // The border is filled straight into the preview, for here the picture does not have it drawn
    // in.
    if (m_fit.FillBorder)
        bitmap.FillRectS(bitmap.BoundsRect(), m_fit.FillColor);
    if (Picture && !m_loadError) {
        SetUpPicture();
        DrawPicture(bitmap, TargetRect(bitmap.BoundsRect()));
    } else {
        DrawErrorPic(bitmap);
    }
    return true;
}

// Draws a white frame and cross with black beside them, so that they show on light and dark ground
// alike. The white lines come last and lie on top.
void TBaseBitmapSlideShowObject::DrawErrorPic(TBitmap32& bitmap)
{
    const TRect area = PlacementRectToRect(GetPlacement(), bitmap.BoundsRect());
    const TRect inner = area.Inflated(-1, -1);
    const TRect core = inner.Inflated(-1, -1);
    FrameRectS(bitmap, inner, clBlack32);
    // Right and bottom edges are exclusive: in an area from 0 to 100, inner.Right is 99, the last
    // column, and core.Right is 98. Each black line runs one pixel beside a white diagonal.
    LineAS(bitmap, {inner.Left, area.Top}, {inner.Right, core.Bottom}, clBlack32);
    LineAS(bitmap, {area.Left, inner.Top}, {core.Right, inner.Bottom}, clBlack32);
    LineAS(bitmap, {core.Right, area.Top}, {area.Left, core.Bottom}, clBlack32);
    LineAS(bitmap, {inner.Right, inner.Top}, {inner.Left, inner.Bottom}, clBlack32);
    LineAS(bitmap, area.TopLeft(), {inner.Right, inner.Bottom}, clWhite32);
    LineAS(bitmap, {inner.Right, area.Top}, {area.Left, inner.Bottom}, clWhite32);
    FrameRectS(bitmap, area, clWhite32);
}

bool TBaseBitmapSlideShowObject::BackgroundVisible() const
{
    const auto [left, top, right, bottom] = m_fit.Placement;
    // Answers without knowing the picture or the screen, so kept proportions count as leaving room
    // even where the shapes happen to match. Only a stretched, opaque picture with free
    // proportions and a placement of at least the full screen hides the background by itself.
    const bool leavesRoom = left > 0 || top > 0 || right < 1 || bottom < 1 || !m_fit.Stretch || m_fit.KeepProportions;
    return !m_fit.FillBorder && (m_blendMode != bmOpaque || leavesRoom);
}

std::unique_ptr<TPreviewEditorHelper> TBaseBitmapSlideShowObject::NewPreviewEditorHelper()
{
    return std::make_unique<TMoveRectPreviewEditorHelper>();
}

TMoveRectPreviewEditorHelper& TBaseBitmapSlideShowObject::Editor(const TPreviewEditorInfo& info)
{
    // The cast throws std::bad_cast for any other class, so a descendant's helper has to derive
    // from TMoveRectPreviewEditorHelper.
    auto& editor = dynamic_cast<TMoveRectPreviewEditorHelper&>(CreatePreviewEditorHelper());
    // An empty rectangle means that it has not been worked out yet from the stored placement.
    if (editor.Rect.IsEmpty())
        editor.Rect = GetBoundsRect(info);
    return editor;
}

TRect TBaseBitmapSlideShowObject::GetBoundsRect(const TPreviewEditorInfo& info)
{
    return PlacementRectToRect(m_fit.Placement, info.FrameBitmap->BoundsRect());
}

bool TBaseBitmapSlideShowObject::MouseDown(const TPreviewEditorInfo& info)
{
    auto& editor = Editor(info);
    if (!editor.MouseDown(info))
        return editor.UnderMouse(info);
    // StoreRect fills a copy, so SetPlacement still finds the old value to compare or replace.
    if (TDoubleRect placement = m_fit.Placement; editor.StoreRect(placement, info))
        SetPlacement(placement);
    ObjectNeedRedraw();
    return true;
}

bool TBaseBitmapSlideShowObject::MouseMove(const TPreviewEditorInfo& info)
{
    auto& editor = Editor(info);
    // A copy, because MouseMove changes the editor's rectangle.
    const TRect before = editor.Rect;
    const bool changed = editor.MouseMove(info);
    // Those who hear of the change may end the preview, and the editor with it.
    const bool underMouse = editor.UnderMouse(info);
    if (!changed)
        return underMouse;

    // Written straight into the field: SetPlacement would forget the edit rectangles in the middle
    // of the drag.
    if (editor.StoreRect(m_fit.Placement, info)) {
        const TRect slide = info.FrameBitmap->BoundsRect();
        // Worked out before Change, after which the editor may be gone. Moving a 200 x 100
        // rectangle reports the position only; pulling it to 220 x 100 reports the size as well
        // and calls SizeChanged.
        const bool resized = !SameSize(before, editor.Rect);
        TUpdateItemMoreInfo more{uimPositionChanged};
        more.Set(uimSizeChanged, resized);
        ForceUpdatePlacement(slide);
        Change(more);
        if (resized)
            SizeChanged(slide);
    }
    ObjectNeedRedraw();
    return underMouse;
}

bool TBaseBitmapSlideShowObject::MouseUp(const TPreviewEditorInfo& info)
{
    auto& editor = Editor(info);
    const bool changed = editor.MouseUp(info);
    // Read before Change for the same reason as in MouseMove.
    const bool underMouse = editor.UnderMouse(info);
    if (changed) {
        editor.StoreRect(m_fit.Placement, info);
        Change({uimContentChanged});
        ObjectNeedRedraw();
    }
    return underMouse;
}

TCursor TBaseBitmapSlideShowObject::GetMouseCursor(const TPreviewEditorInfo& info)
{
    // Looks for an existing helper without making one; until a mouse event has given it a
    // rectangle, the arrow is shown.
    const auto* editor = PreviewEditorHelper<TMoveRectPreviewEditorHelper>();
    return editor && !editor->Rect.IsEmpty() ? editor->GetMouseCursor(info) : Qt::ArrowCursor;
}

void TBaseBitmapSlideShowObject::AfterDrawObject(const TPreviewEditorInfo& info)
{
    const auto& editor = dynamic_cast<TMoveRectPreviewEditorHelper&>(CreatePreviewEditorHelper());
    // The selection surrounds the placement area, which can be larger or smaller than the picture
    // in it.
    DrawSelection(info, GetBoundsRect(info), editor.HandleSize);
}

std::optional<TBitmap> TBaseBitmapSlideShowObject::ThumbNail(int, int)
{
    return m_thumbnail ? m_thumbnail->GetBitmap() : std::nullopt;
}

std::optional<TBitmap32> TBaseBitmapSlideShowObject::Thumbnail32(int width, int height)
{
    const auto bitmap = ThumbNail(width, height);
    return bitmap ? std::optional(bitmap->ToBitmap32()) : std::nullopt;
}

TThumbnailHelper* TBaseBitmapSlideShowObject::GetThumbnailHelper()
{
    if (!m_thumbnail)
        m_thumbnail = std::make_unique<TPictureThumbnailHelper>();
    return m_thumbnail.get();
}

void TBaseBitmapSlideShowObject::InvalidateThumbnail()
{
    if (m_thumbnail)
        m_thumbnail->Invalidate();
}

void TBaseBitmapSlideShowObject::FreeThumbnail()
{
    // Destroys the helper itself, so a pointer from GetThumbnailHelper is no longer valid.
    m_thumbnail.reset();
}

bool TBaseBitmapSlideShowObject::SaveThumbnailToStream(TQBFStreamWinTypes& stream) const
{
    // Without a thumbnail the chunk is still written, but empty. Loading takes an empty chunk as
    // success and makes no helper.
    return stream.WriteSubChunk([&] { return !m_thumbnail || m_thumbnail->SaveToStream(stream); });
}

bool TBaseBitmapSlideShowObject::LoadThumbnailFromToStream(TQBFStreamWinTypes& stream)
{
    return stream.ReadSubChunk([&] { return stream.SubChunkEnd() || GetThumbnailHelper()->LoadFromStream(stream); });
}

void TBaseBitmapSlideShowObject::DoAssign(const TSlideShowObject& source)
{
    Inherited::DoAssign(source);
    const auto* other = dynamic_cast<const TBaseBitmapSlideShowObject*>(&source);
    // A source of another class shares none of these settings, so they stay unchanged.
    if (!other)
        return;
    m_fit = other->m_fit;
    m_blendMode = other->m_blendMode;
    ForgetEditRects();
    // The preview is copied with its checksum; a source without one removes the preview here too.
    // The loaded picture and the playback state are not copied.
    if (other->m_thumbnail)
        GetThumbnailHelper()->Assign(*other->m_thumbnail);
    else
        FreeThumbnail();
}

bool TBaseBitmapSlideShowObject::SaveToQBFStream(TQBFStreamWinTypes& stream) const
{
    return Inherited::SaveToQBFStream(stream) && Succeeds([&] {
               // The values have no tags, so LoadFromQBFStream has to read them in this order. The
               // filter is left out, since playback takes it from the player's settings.
               stream.WriteBool(m_fit.KeepProportions);
               stream.WriteEnum(m_fit.Mode);
               stream.WriteTDoubleRect(m_fit.Placement);
               stream.WriteBool(m_fit.Stretch);
               stream.WriteBool(m_fit.FillBorder);
               stream.WriteCardinal(m_fit.FillColor);
               stream.WriteEnum(m_blendMode);
           });
}

bool TBaseBitmapSlideShowObject::LoadFromQBFStream(TQBFStreamWinTypes& stream)
{
    return Inherited::LoadFromQBFStream(stream) && Succeeds([&] {
               // The edit rectangles belong to the old placement and go before it is replaced.
               ForgetEditRects();
               m_fit.KeepProportions = stream.ReadBool();
               // pmCenterRight here and bmMax below belong to the last entries of the tables
               // Alignments and DrawModes, so a mode added to either enumeration needs changes in
               // both places.
               m_fit.Mode = stream.ReadEnum(pmCenterRight, pmCenter);
               m_fit.Placement = stream.ReadTDoubleRect();
               m_fit.Stretch = stream.ReadBool();
               m_fit.FillBorder = stream.ReadBool();
               m_fit.FillColor = stream.ReadCardinal();
               m_blendMode = stream.ReadEnum(bmMax, bmOpaque);
           });
}

}  // namespace Lumora

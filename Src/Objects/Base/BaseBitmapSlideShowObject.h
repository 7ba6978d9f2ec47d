#pragma once

#include "Media/ThumbnailInterface.h"
#include "MiscUnits/RectTools.h"
#include "Objects/Base/PreviewEditorSlideShowObject.h"
#include "Platform/Codecs/Picture.h"

namespace Lumora {

class TBenchmarkValue;
class TPictureThumbnailHelper;

namespace PicturePreparation {
enum class TStepSource;
}

/// Where a picture sits in an area that it does not fill.
enum TPlacementMode : Byte {
    pmCenter,
    pmTopLeft,
    pmTopRight,
    pmBottomLeft,
    pmBottomRight,
    pmTopCenter,
    pmBottomCenter,
    pmCenterLeft,
    pmCenterRight
};

/// How a picture meets the frame; see TDrawMode.
enum TBlendMode : Byte { bmOpaque, bmTransparent, bmAdd, bmSub, bmModulate, bmMin, bmMax };

namespace BaseBitmapSlideShowObject {

/// Where a picture of that size goes on the screen.
TRect TargetRect(int width, int height, const TDoubleRect& placement, const TRect& screenRect, TPlacementMode mode,
                 bool stretch, bool keepProportions);

}  // namespace BaseBitmapSlideShowObject

/// Where and how a picture is laid over the screen: a copy of an object's settings that any thread may use.
struct TPictureFit {
    TDoubleRect Placement{0, 0, 1, 1};
    TPlacementMode Mode = pmCenter;
    bool Stretch = true;
    bool KeepProportions = true;
    bool FillBorder = true;
    TColor32 FillColor = clBlack32;
    TStretchFilter Filter = sfNearest;

    TRect TargetRect(int width, int height, const TRect& screenRect) const
    {
        return BaseBitmapSlideShowObject::TargetRect(width, height, Placement, screenRect, Mode, Stretch,
                                                     KeepProportions);
    }
    /// The picture at its size on the screen; with the border filled, a bitmap of the screen's size. A picture that
    /// was decoded smaller is fitted by fullSize, its size in the file, so that it lands where the whole one would;
    /// without one, by its own. Throws when the placement is no rectangle.
    TBitmap32 Fitted(const TBitmap32& picture, const TRect& screenRect, bool withBorder, QSize fullSize = {}) const;
};

/// A picture made ready for playback away from the object, as a worker makes it.
struct TPreparedPicture {
    TBitmap32 Bitmap;
    /// The picture's size in its file, when it was decoded smaller; empty otherwise.
    QSize FullSize;
    /// Already at its size on the screen.
    bool Scaled = false;
    /// And with the border filled around it, so that it covers the whole screen.
    bool CoversScreen = false;
};

/// What a playback changes for itself.
struct TBaseBitmapPlayHelper {
    TDoubleRect Placement{0, 0, 1, 1};
};

/// Base of everything that shows a picture. The picture is scaled once, ahead of the object's start, to its size on the
/// screen, so that a pass only copies it.
class TBaseBitmapSlideShowObject : public TPreviewEditorSlideShowObject, public IThumbnail {
    LUMORA_CLASS(TBaseBitmapSlideShowObject, TPreviewEditorSlideShowObject)
public:
    /// The level, and the ID, of the step that scales the picture.
    static constexpr int ScaleLevel = 10;

    TBaseBitmapSlideShowObject();
    ~TBaseBitmapSlideShowObject() override;

    QString Caption() const override;
    QString Description() const override;
    QString GetPropertyFrameClassName() const override { return "TBaseBitmapSlideShowObjectPropertyFrame"; }

    /// @name Appearance; a setter that changes something tells the document
    /// @{

    /// The picture's area, in fractions of the screen.
    const TDoubleRect& Placement() const { return m_fit.Placement; }
    virtual void SetPlacement(const TDoubleRect& value);
    TPlacementMode PlacementMode() const { return m_fit.Mode; }
    void SetPlacementMode(TPlacementMode value) { SetContent(m_fit.Mode, value); }
    /// Whether the picture is scaled to its area.
    bool Stretch() const { return m_fit.Stretch; }
    void SetStretch(bool value) { SetContent(m_fit.Stretch, value); }
    bool KeepProportions() const { return m_fit.KeepProportions; }
    void SetKeepProportions(bool value) { SetContent(m_fit.KeepProportions, value); }
    /// Whether the whole screen around the picture is filled; blending and motion then act on all of it.
    bool FillBorder() const { return m_fit.FillBorder; }
    void SetFillBorder(bool value) { SetContent(m_fit.FillBorder, value); }
    TColor32 FillColor() const { return m_fit.FillColor; }
    void SetFillColor(TColor32 value) { SetContent(m_fit.FillColor, value); }
    TBlendMode BlendMode() const { return m_blendMode; }
    void SetBlendMode(TBlendMode value) { SetContent(m_blendMode, value); }
    /// @}

    /// The placement in effect: a playback's own while there is one.
    virtual TDoubleRect GetPlacement() const { return PlayHelper ? PlayHelper->Placement : m_fit.Placement; }
    /// Whether the last attempt to load the picture failed.
    bool LoadError() const { return m_loadError; }
    /// The settings that decide where the picture goes, for the screen of that player.
    TPictureFit Fit(TCustomSlideShowPlayer& player) const;

    int MaxInitializationLevel() const override { return ScaleLevel; }
    void FillInitializationList(TCustomSlideShowPlayer& player, int level) override;
    bool Initialize(TCustomSlideShowPlayer& player, int id) override;
    int Play(TCustomSlideShowPlayer& player, bool last) override;
    void DeInit() override;

    bool Draw(TBitmap32& bitmap, bool finalQuality) override;
    bool BackgroundVisible() const override;

    bool MouseDown(const TPreviewEditorInfo& info) override;
    bool MouseMove(const TPreviewEditorInfo& info) override;
    bool MouseUp(const TPreviewEditorInfo& info) override;
    TCursor GetMouseCursor(const TPreviewEditorInfo& info) override;
    TRect GetBoundsRect(const TPreviewEditorInfo& info) override;
    void AfterDrawObject(const TPreviewEditorInfo& info) override;

    bool HasThumbnail() const override { return true; }
    /// @name For a class without a file to make one from
    /// @{
    bool CanCreateThumbnailThreadSave() const override { return false; }
    bool CreateThumbnail(const TThumbnailInfo& /*info*/) override { return false; }
    bool IsThumbnailUpToDate(const TThumbnailInfo& /*info*/) const override { return true; }
    /// @}
    bool ThumbnailCreated() const override { return m_thumbnail != nullptr; }
    std::optional<TBitmap> ThumbNail(int width, int height) override;
    std::optional<TBitmap32> Thumbnail32(int width, int height) override;
    TThumbnailHelper* GetThumbnailHelper() override;
    void InvalidateThumbnail() override;
    void FreeThumbnail() override;
    bool SaveThumbnailToStream(TQBFStreamWinTypes& stream) const override;
    bool LoadThumbnailFromToStream(TQBFStreamWinTypes& stream) override;

    bool SaveToQBFStream(TQBFStreamWinTypes& stream) const override;
    bool LoadFromQBFStream(TQBFStreamWinTypes& stream) override;

protected:
    /// Ready for drawing; after the scaling step it has its size on the screen.
    std::optional<TBitmap32> Picture;
    /// From the first step of a preparation until DeInit.
    std::optional<TBaseBitmapPlayHelper> PlayHelper;

    void DoAssign(const TSlideShowObject& source) override;
    std::unique_ptr<TPreviewEditorHelper> NewPreviewEditorHelper() override;
    /// Forgets a load error too. A class that points into the picture lets go of it here.
    virtual void FreePicture();
    virtual void CreatePlayHelper();
    virtual void FreePlayHelper() { PlayHelper.reset(); }

    /// Loads a file or a picture in a container, unless there is a picture already. For a thumbnail, and when the
    /// needed size is told, a JPEG is decoded no larger than it has to be. A failure sets LoadError().
    virtual bool LoadPic(const QString& fileName, std::optional<TPicture>& picture,
                         const TThumbnailInfo* thumbnail = nullptr, const TNeededSize& neededSize = {});
    void SetLoadError(bool value) { m_loadError = value; }
    /// Makes the bitmap from the picture, if there is one.
    virtual bool PicToBitmap32(std::optional<TPicture>& picture, std::optional<TBitmap32>& bitmap, bool freePicture);
    /// Brings Picture, which is passed as bitmap, to its size on the screen, for playback with the border around it.
    /// A failure leaves it as it is.
    virtual bool Scale(const TRect& screenRect, TStretchFilter filter, std::optional<TBitmap32>& bitmap,
                       bool previewOnly);
    /// Takes a picture that was made ready elsewhere; a picture that is scaled already is left so by Scale.
    void TakePreparedPicture(TPreparedPicture&& prepared);
    /// Whether the picture may be scaled away from the object, before the scaling step. A class that draws into
    /// the picture while it scales it says no.
    virtual bool ScalesAhead() const { return true; }
    /// Scales the picture again after its placement was edited.
    virtual void ForceUpdatePlacement(const TRect& screenRect) = 0;
    /// Hears of a resize in the preview.
    virtual void SizeChanged(const TRect& /*screenRect*/) {}
    /// The part of Draw that puts Picture, which exists, at its target. It has that size already.
    virtual void DrawPicture(TBitmap32& bitmap, const TRect& target) { bitmap.Draw(target.Left, target.Top, *Picture); }
    /// A crossed frame over the object's area.
    virtual void DrawErrorPic(TBitmap32& bitmap);

    /// Where a picture of that size goes, with the placement in effect.
    TRect TargetRect(int width, int height, const TRect& screenRect) const;
    /// Where Picture, which exists, goes: by the size of its picture in the file when it was decoded smaller.
    TRect TargetRect(const TRect& screenRect) const;
    /// Where the scaled Picture lies. Fitting it once more can come out a pixel smaller, so its own size counts.
    TRect PictureRect(const TRect& screenRect) const;
    /// The file of the owning document; empty without one.
    QString DocumentName() const;
    /// Replaces the target's pixels, alpha included, whatever the picture's draw mode.
    static void CopyScaled(TBitmap32& dest, const TRect& target, const TBitmap32& picture, TStretchFilter filter);
    /// The draw mode that the blend mode stands for.
    virtual TDrawMode PictureDrawMode() const;
    /// Gives Picture, which must exist, its draw mode and the master alpha.
    void SetUpPicture(int masterAlpha = 255);
    /// The drawing half of a pass: saves the background, draws Picture at the target and reports the area.
    void PlayPicture(TCustomSlideShowPlayer& player, const TRect& target, int masterAlpha, bool last);
    /// Null while there is none.
    TPictureThumbnailHelper* Thumbnail() const { return m_thumbnail.get(); }

    /// Without telling anybody.
    void StorePlacement(const TDoubleRect& value) { m_fit.Placement = value; }
    /// For a Picture that no longer shows the picture from the file alone, but is fitted as it is.
    void ForgetFullSize() { m_fullSize = QSize(); }

private:
    template <typename T>
    void SetContent(T& field, const T& value)
    {
        if (std::exchange(field, value) != value)
            Change({uimContentChanged});
    }

    TBenchmarkValue PictureSize() const;
    /// Whether the scaling step has work to do, or finds it done by a worker.
    PicturePreparation::TStepSource ScaleSource() const;
    /// With the placement in effect and no filter.
    TPictureFit FitSettings() const;
    TMoveRectPreviewEditorHelper& Editor(const TPreviewEditorInfo& info);

    std::unique_ptr<TPictureThumbnailHelper> m_thumbnail;
    /// The stored placement settings; the filter is the player's.
    TPictureFit m_fit;
    TBlendMode m_blendMode = bmOpaque;
    bool m_loadError = false;
    bool m_scaledAhead = false;
    /// The size in the file of the picture that Picture was decoded smaller from, and is fitted by, also once it is
    /// scaled to its target. Empty while Picture is fitted by its own size.
    QSize m_fullSize;
};

}  // namespace Lumora

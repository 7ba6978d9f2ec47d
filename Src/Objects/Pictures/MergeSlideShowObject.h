#pragma once

#include "Chore/Document/SlideShowObjectList.h"
#include "Objects/Base/BaseExtBitmapSlideShowObject.h"

namespace Lumora {

/// A collage: it draws its children into one picture of the screen's size, and plays that like a picture with effects.
/// The host registers the class.
class TMergeSlideShowObject : public TBaseExtBitmapSlideShowObject, public IMerge, public IText, public IPreparedAhead {
    LUMORA_CLASS(TMergeSlideShowObject, TBaseExtBitmapSlideShowObject)
public:
    /// The level, and the ID, of the steps that draw the children, one each.
    static constexpr int MergeLevel = 3;

    QString Caption() const override;
    QString Description() const override;
    QString ObjectCaption() const override { return CaptionWith(m_text); }
    QString GetText() const override { return m_text; }
    void SetText(const QString& value) override { m_text = value; }

    /// In the order of drawing.
    TSlideShowObjectList* Collection() const override { return m_collection.get(); }
    TSlideShowObjectList& CreateCollection() override;
    /// The children last as long as the collage.
    void SetDuration(int value) override;
    /// Whether every enabled object in and below the list, which may be null, is prepared. A collage releases each
    /// child once it has drawn it into its picture, so a merged collage's own list reports its children unprepared.
    static bool CollectionInitialized(const TSlideShowObjectList* list);

    void BeforeInitialization() override;
    /// The pictures of the next few children to be drawn are made on the workers, for the merging steps to take.
    void BeginPreparation(TCustomSlideShowPlayer& player) override;
    bool PreparationUnderWay() const override;
    /// The estimate of merging follows the worker of the next child to be drawn.
    void UpdateEstimates() override;
    /// Its own picture, and those of the children made ahead of their turn.
    int PreparedAheadCount() const override;
    void FillInitializationList(TCustomSlideShowPlayer& player, int level) override;
    bool Initialize(TCustomSlideShowPlayer& player, int id) override;
    int Play(TCustomSlideShowPlayer& player, bool last) override;
    void DeInit() override;

    bool InitializePreview(TBitmap32& bitmap) override;
    bool PreviewInitialized() override { return Picture || LoadError(); }

    bool HasThumbnail() const override { return false; }

    bool SaveToQBFStream(TQBFStreamWinTypes& stream) const override;
    bool LoadFromQBFStream(TQBFStreamWinTypes& stream) override;

protected:
    void DoAssign(const TSlideShowObject& source) override;
    /// The picture has the size of the screen it was merged on, so it is scaled as it is drawn.
    void DrawPicture(TBitmap32& bitmap, const TRect& target) override { bitmap.Draw(target, *Picture); }
    void ForceUpdatePlacement(const TRect& /*screenRect*/) override {}

private:
    /// A child that draws into the collage, with what the merge asks of it.
    struct TMergedChild {
        IVisible* Visible;
        /// Null when it cannot be prepared, and so draws nothing.
        IPlayable* Playable;
        /// Null when nothing of it is made on the workers.
        IPreparedAhead* Ahead;
        /// A collage within, which is merged step by step as well.
        TMergeSlideShowObject* Nested;
    };

    /// The enabled children that draw, in and below the list, in drawing order.
    static std::vector<TMergedChild> MergedChildren(const TSlideShowObjectList* list);
    /// Those of the own list, gathered once a preparation: the player asks after them at every pass, and the
    /// merge counts its place in them. DeInit lets go of them.
    const std::vector<TMergedChild>& Children() const;

    TBitmap32 EmptyCollage(const TBitmap32& screen) const;
    /// Begins the children that come next, those of nested collages among them, as long as there is room; each one
    /// begun takes its part of the room.
    void BeginComingChildren(TCustomSlideShowPlayer& player, int& room);
    /// How many of the children that come next, those of nested collages among them, are made ahead, up to most.
    int ComingCount(int most) const;
    /// Draws the next child, or takes the next step of a nested collage; true once all children are drawn. The
    /// children that it takes are begun beforehand.
    bool MergeNextChild(TCustomSlideShowPlayer& player);
    /// Whether the next step of drawing the child, or of merging the nested collage, would wait for a worker.
    static bool ChildWaits(const TMergedChild& child);
    bool NextChildWaits() const;
    int MergingEstimate() const;
    static TBenchmarkValue ScreenSize(TCustomSlideShowPlayer& player);

    std::unique_ptr<TSlideShowObjectList> m_collection;
    QString m_text;
    /// The picture that the children are drawn into, one merging step after the other, until the last is in.
    std::optional<TBitmap32> m_merging;
    /// Of the visible children in drawing order: how many are drawn, and up to where they were asked to prepare.
    int m_drawn = 0;
    int m_begun = 0;
    int m_mergeEstimate = 0;
    mutable std::optional<std::vector<TMergedChild>> m_children;
};

}  // namespace Lumora

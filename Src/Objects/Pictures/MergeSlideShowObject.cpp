#include "Objects/Pictures/MergeSlideShowObject.h"

#include "Chore/Core/QBFStreamWinTypes.h"
#include "Chore/Document/SlideShowProperties.h"

namespace Lumora {

namespace {

constexpr int MergeEstimate = 1000;
constexpr int LastVersionWithoutText = 0x304;

/// Visits the enabled objects that draw, in and below the list. A nested collage draws its own children.
void ForEachVisible(const TSlideShowObjectList* list, const std::function<void(IVisible&)>& visit)
{
    if (!list)
        return;
    for (TSlideShowObject* child : *list) {
        if (!child->Enabled())
            continue;
        if (auto* visible = dynamic_cast<IVisible*>(child))
            visit(*visible);
        if (!Is<IMerge>(child))
            ForEachVisible(child->ChildList(), visit);
    }
}

void DrawMergedChild(IVisible& child, TCustomSlideShowPlayer& player, TBitmap32& collage)
{
    auto* playable = dynamic_cast<IPlayable*>(&child);
    if (!playable)
        return;
    const bool prepared = Succeeds([&] {
        playable->InitializeAll(player);
        if (!playable->Initialized())
            return false;
        child.Draw(collage, true);
        return true;
    });
    // Otherwise the next merge would go on with its remaining steps as if the failed one had worked.
    if (!prepared)
        playable->DeInit();
}

}  // namespace

QString TMergeSlideShowObject::Caption() const
{
    return TResourceString("Collage");
}

QString TMergeSlideShowObject::Description() const
{
    return TResourceString("Alle Unterobjekte einer Collage werden zu einem Bild verschmolzen. Verwenden Sie das "
                           "Vorschaufenster um die Bilder innerhalb der Collage anzuordnen.");
}

TSlideShowObjectList& TMergeSlideShowObject::CreateCollection()
{
    if (!m_collection)
        m_collection = std::make_unique<TSlideShowObjectList>(this);
    return *m_collection;
}

void TMergeSlideShowObject::SetDuration(int value)
{
    Inherited::SetDuration(value);
    if (!m_collection)
        return;
    for (TSlideShowObject* child : *m_collection)
        child->SetDuration(value);
}

bool TMergeSlideShowObject::CollectionInitialized(const TSlideShowObjectList* list)
{
    return !list || std::ranges::all_of(*list, [](const TSlideShowObject* child) {
        const auto* playable = dynamic_cast<const IPlayable*>(child);
        return !child->Enabled()
               || ((!playable || playable->Initialized()) && CollectionInitialized(child->ChildList()));
    });
}

void TMergeSlideShowObject::BeforeInitialization()
{
    Inherited::BeforeInitialization();
    if (!m_collection)
        return;
    for (TSlideShowObject* child : *m_collection) {
        if (auto* playable = dynamic_cast<IPlayable*>(child))
            playable->SetStartTime(GetStartTime());
    }
}

void TMergeSlideShowObject::BeginPreparation(TCustomSlideShowPlayer& player)
{
    if (Picture)
        return;
    ForEachVisible(Collection(), [&](IVisible& child) {
        if (auto* ahead = dynamic_cast<IPreparedAhead*>(&child))
            ahead->BeginPreparation(player);
    });
}

bool TMergeSlideShowObject::PreparationUnderWay() const
{
    bool underWay = false;
    ForEachVisible(Collection(), [&](IVisible& child) {
        const auto* ahead = dynamic_cast<const IPreparedAhead*>(&child);
        underWay = underWay || (ahead && ahead->PreparationUnderWay());
    });
    return underWay;
}

int TMergeSlideShowObject::MergingEstimate() const
{
    return PreparationUnderWay() ? PendingEstimate : MergeEstimate;
}

void TMergeSlideShowObject::FillInitializationList(TCustomSlideShowPlayer& player, int level)
{
    if (!m_collection)
        return;
    Inherited::FillInitializationList(player, level);
    if (WantsSteps(level, MergeLevel))
        InitializationList()->Add({MergeLevel, MergingEstimate(), MergeLevel});
}

void TMergeSlideShowObject::UpdateEstimates()
{
    if (auto* steps = InitializationList(); steps && steps->Level() == MergeLevel)
        steps->SetDuration(MergeLevel, MergingEstimate());
}

TBitmap32 TMergeSlideShowObject::EmptyCollage(const TBitmap32& screen) const
{
    return {screen.Width(), screen.Height(), BlendMode() == bmTransparent ? SetAlpha(FillColor(), 0) : FillColor()};
}

bool TMergeSlideShowObject::Initialize(TCustomSlideShowPlayer& player, int id)
{
    const bool inherited = Inherited::Initialize(player, id);
    if (id != MergeLevel)
        return inherited;
    if (!Picture) {
        TBitmap32 collage = EmptyCollage(Frame(player));
        collage.StretchFilter = Settings(player).GetStretchFilter();
        ForEachVisible(Collection(), [&](IVisible& child) { DrawMergedChild(child, player, collage); });
        if (BlendMode() != bmTransparent)
            collage.ResetAlpha();
        Picture = collage;
    }
    return true;
}

int TMergeSlideShowObject::Play(TCustomSlideShowPlayer& player, bool last)
{
    if (m_collection)
        return Inherited::Play(player, last);
    SetStatus(psRunning);  // or its started event would fire in every pass
    return GetDuration();
}

bool TMergeSlideShowObject::InitializePreview(TBitmap32& bitmap)
{
    if (Picture || !m_collection)
        return true;
    TBitmap32 collage = EmptyCollage(bitmap);
    ForEachVisible(Collection(), [&](IVisible& child) {
        if (!child.PreviewInitialized())
            child.InitializePreview(bitmap);
        child.Draw(collage, false);
        child.DeInitPreview();
    });
    Picture = collage;
    return true;
}

void TMergeSlideShowObject::DoAssign(const TSlideShowObject& source)
{
    Inherited::DoAssign(source);
    const auto* other = dynamic_cast<const TMergeSlideShowObject*>(&source);
    if (other)
        m_text = other->m_text;
    if (other && other->m_collection)
        CreateCollection().Assign(*other->m_collection);
    else
        m_collection.reset();
}

bool TMergeSlideShowObject::SaveToQBFStream(TQBFStreamWinTypes& stream) const
{
    return Inherited::SaveToQBFStream(stream)
           && Succeeds([&] { stream.WriteSubChunk([&] { stream.WriteString(m_text); }); });
}

bool TMergeSlideShowObject::LoadFromQBFStream(TQBFStreamWinTypes& stream)
{
    return Inherited::LoadFromQBFStream(stream) && Succeeds([&] {
               if (stream.Header.FileFormatVersion > LastVersionWithoutText)
                   m_text = stream.ReadSubChunk([&] { return stream.ReadString(); });
           });
}

}  // namespace Lumora

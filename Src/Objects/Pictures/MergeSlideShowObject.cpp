#include "Objects/Pictures/MergeSlideShowObject.h"

#include "Chore/Core/Benchmark.h"
#include "Chore/Core/QBFStreamWinTypes.h"
#include "Chore/Document/CustomSlideShowPlayer.h"
#include "Chore/Document/SlideShowProperties.h"
#include "Objects/Base/PicturePreparation.h"

namespace Lumora {

namespace {

/// Drawing one child into the collage, with what is left of its preparation.
constexpr const char* MergeBenchmark = "MergeChild";
constexpr int MergeEstimate = 1000;
constexpr int LastVersionWithoutText = 0x304;

void CollectVisible(const TSlideShowObjectList* list, std::vector<IVisible*>& visible)
{
    if (!list)
        return;
    for (TSlideShowObject* child : *list) {
        if (!child->Enabled())
            continue;
        if (auto* object = dynamic_cast<IVisible*>(child))
            visible.push_back(object);
        if (!Is<IMerge>(child))
            CollectVisible(child->ChildList(), visible);
    }
}

/// The enabled objects that draw, in and below the list, in drawing order. A nested collage draws its own children.
std::vector<IVisible*> VisibleChildren(const TSlideShowObjectList* list)
{
    std::vector<IVisible*> visible;
    CollectVisible(list, visible);
    return visible;
}

/// Whether drawing the child now would wait for a worker.
bool Waits(const IVisible& child)
{
    const auto* ahead = dynamic_cast<const IPreparedAhead*>(&child);
    return ahead && ahead->PreparationUnderWay();
}

void DrawMergedChild(IVisible& child, TCustomSlideShowPlayer& player, TBitmap32& collage)
{
    auto* playable = dynamic_cast<IPlayable*>(&child);
    if (!playable)
        return;
    Succeeds([&] {
        playable->InitializeAll(player);
        if (playable->Initialized())
            child.Draw(collage, true);
    });
    // Nothing but the collage's picture shows the child, and a new merge prepares it again; a failed child would
    // otherwise go on with its remaining steps next time as if the failed one had worked.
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
    if (!Picture)
        BeginComingChildren(player, VisibleChildren(Collection()));
}

void TMergeSlideShowObject::BeginComingChildren(TCustomSlideShowPlayer& player, const std::vector<IVisible*>& children)
{
    // About one child per worker is made ahead of its turn, so that a collage of any size holds few pictures besides
    // its own, and the workers never run out of work while it is merged.
    const int most = PicturePreparation::Pool()->ThreadCount();
    int ahead = 0;
    for (int i = m_drawn; i < std::ssize(children) && ahead < most; ++i) {
        if (auto* child = dynamic_cast<IPreparedAhead*>(children[i])) {
            child->BeginPreparation(player);
            ++ahead;
            m_begun = std::max(m_begun, i + 1);
        }
    }
}

bool TMergeSlideShowObject::PreparationUnderWay() const
{
    return std::ranges::any_of(VisibleChildren(Collection()), [](const IVisible* child) { return Waits(*child); });
}

int TMergeSlideShowObject::MergingEstimate() const
{
    return NextChildWaits() ? PendingEstimate : m_mergeEstimate;
}

int TMergeSlideShowObject::PreparedAheadCount() const
{
    if (Picture)
        return 1;
    const auto children = VisibleChildren(Collection());
    const auto coming = std::count_if(children.begin() + std::min<std::ptrdiff_t>(m_drawn, std::ssize(children)),
                                      children.end(), [](IVisible* child) { return Is<IPreparedAhead>(child); });
    return 1 + int(std::min<std::ptrdiff_t>(coming, PicturePreparation::Pool()->ThreadCount()));
}

void TMergeSlideShowObject::FillInitializationList(TCustomSlideShowPlayer& player, int level)
{
    if (!m_collection)
        return;
    Inherited::FillInitializationList(player, level);
    if (WantsSteps(level, MergeLevel)) {
        m_mergeEstimate = player.Benchmark().GetDuration(MergeBenchmark, ScreenSize(player), MergeEstimate);
        InitializationList()->Add({MergeLevel, MergingEstimate(), MergeLevel});
    }
}

void TMergeSlideShowObject::UpdateEstimates()
{
    if (auto* steps = InitializationList(); steps && steps->Level() == MergeLevel)
        steps->SetDuration(MergeLevel, MergingEstimate());
}

TBenchmarkValue TMergeSlideShowObject::ScreenSize(TCustomSlideShowPlayer& player)
{
    const TBitmap32& screen = Frame(player);
    return TPicSizeBenchmarkValue::CreateWithValue(screen.Width(), screen.Height());
}

TBitmap32 TMergeSlideShowObject::EmptyCollage(const TBitmap32& screen) const
{
    return {screen.Width(), screen.Height(), BlendMode() == bmTransparent ? SetAlpha(FillColor(), 0) : FillColor()};
}

bool TMergeSlideShowObject::Initialize(TCustomSlideShowPlayer& player, int id)
{
    const bool inherited = Inherited::Initialize(player, id);
    if (id == MergeLevel && !MergeNextChild(player)) {
        // The player takes one step of this ID away once this one returns; the other stays for the rest.
        InitializationList()->Add({MergeLevel, MergingEstimate(), MergeLevel});
    }
    return id == MergeLevel || inherited;
}

bool TMergeSlideShowObject::MergeNextChild(TCustomSlideShowPlayer& player)
{
    if (Picture)
        return true;
    if (!m_merging) {
        m_merging = EmptyCollage(Frame(player));
        m_merging->StretchFilter = Settings(player).GetStretchFilter();
    }
    // One child a step, in drawing order, as children overlap. The step runs ahead of time only when the child is
    // ready; a due collage has to go on, and then waits for it, or makes it here.
    const auto children = VisibleChildren(Collection());
    BeginComingChildren(player, children);
    if (m_drawn < std::ssize(children)) {
        IVisible& child = *children[m_drawn];
        const auto source = ChildWaits(child) ? PicturePreparation::TStepSource::UnfinishedWorker
                                              : PicturePreparation::TStepSource::MainThread;
        PicturePreparation::MeasureStep(player.Benchmark(), source, MergeBenchmark, nullptr, ScreenSize(player), [&] {
            // A nested collage is merged step by step as well, so that it too waits for no worker ahead of time.
            auto* nested = dynamic_cast<TMergeSlideShowObject*>(&child);
            if (nested && nested->m_collection && !nested->MergeNextChild(player))
                return true;
            DrawMergedChild(child, player, *m_merging);
            ++m_drawn;
            return true;
        });
        BeginComingChildren(player, children);
        m_mergeEstimate = player.Benchmark().GetDuration(MergeBenchmark, ScreenSize(player), MergeEstimate);
    }
    if (m_drawn < std::ssize(children))
        return false;
    if (BlendMode() != bmTransparent)
        m_merging->ResetAlpha();
    Picture = std::move(*m_merging);
    m_merging.reset();
    return true;
}

bool TMergeSlideShowObject::ChildWaits(const IVisible& child)
{
    if (const auto* nested = dynamic_cast<const TMergeSlideShowObject*>(&child))
        return !nested->Picture && nested->NextChildWaits();
    return Waits(child);
}

bool TMergeSlideShowObject::NextChildWaits() const
{
    const auto children = VisibleChildren(Collection());
    return m_drawn < std::ssize(children) && ChildWaits(*children[m_drawn]);
}

void TMergeSlideShowObject::DeInit()
{
    Inherited::DeInit();
    // Children made ahead that were never drawn would hold their pictures, or keep their workers busy, for nothing.
    const auto children = VisibleChildren(Collection());
    for (int i = m_drawn; i < std::min<int>(m_begun, std::ssize(children)); ++i) {
        if (auto* child = dynamic_cast<IPlayable*>(children[i]))
            child->DeInit();
    }
    m_merging.reset();
    m_drawn = m_begun = 0;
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
    for (IVisible* child : VisibleChildren(Collection())) {
        if (!child->PreviewInitialized())
            child->InitializePreview(bitmap);
        child->Draw(collage, false);
        child->DeInitPreview();
    }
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

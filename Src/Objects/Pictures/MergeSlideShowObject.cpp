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

}  // namespace

std::vector<TMergeSlideShowObject::TMergedChild> TMergeSlideShowObject::MergedChildren(const TSlideShowObjectList* list)
{
    std::vector<TMergedChild> children;
    const std::function<void(const TSlideShowObjectList*)> collect = [&](const TSlideShowObjectList* from) {
        if (!from)
            return;
        for (TSlideShowObject* child : *from) {
            if (!child->Enabled())
                continue;
            if (auto* visible = dynamic_cast<IVisible*>(child)) {
                children.push_back({visible, dynamic_cast<IPlayable*>(child), dynamic_cast<IPreparedAhead*>(child),
                                    dynamic_cast<TMergeSlideShowObject*>(child)});
            }
            // A nested collage draws its own children.
            if (!Is<IMerge>(child))
                collect(child->ChildList());
        }
    };
    collect(list);
    return children;
}

const std::vector<TMergeSlideShowObject::TMergedChild>& TMergeSlideShowObject::Children() const
{
    if (!m_children)
        m_children = MergedChildren(Collection());
    return *m_children;
}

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
    if (!m_collection) {
        m_collection = std::make_unique<TSlideShowObjectList>(this);
        m_children.reset();
    }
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
    // About one child per worker is made ahead of its turn, so that a collage of any size holds few pictures besides
    // its own, and the workers never run out of work while it is merged.
    int room = PicturePreparation::Pool()->ThreadCount();
    BeginComingChildren(player, room);
}

void TMergeSlideShowObject::BeginComingChildren(TCustomSlideShowPlayer& player, int& room)
{
    if (Picture)
        return;
    const auto& children = Children();
    for (int i = m_drawn; i < std::ssize(children) && room > 0; ++i) {
        const TMergedChild& child = children[i];
        // A collage within shares the room with the children around it, as they are drawn one after the other.
        if (child.Nested) {
            child.Nested->BeginComingChildren(player, room);
        } else if (child.Ahead) {
            child.Ahead->BeginPreparation(player);
            --room;
        } else {
            continue;
        }
        m_begun = std::max(m_begun, i + 1);
    }
}

int TMergeSlideShowObject::ComingCount(int most) const
{
    if (Picture)
        return 0;
    const auto& children = Children();
    int coming = 0;
    for (int i = m_drawn; i < std::ssize(children) && coming < most; ++i) {
        if (children[i].Nested)
            coming += children[i].Nested->ComingCount(most - coming);
        else if (children[i].Ahead)
            ++coming;
    }
    return coming;
}

bool TMergeSlideShowObject::PreparationUnderWay() const
{
    return std::ranges::any_of(
        Children(), [](const TMergedChild& child) { return child.Ahead && child.Ahead->PreparationUnderWay(); });
}

int TMergeSlideShowObject::MergingEstimate() const
{
    return NextChildWaits() ? PendingEstimate : m_mergeEstimate;
}

int TMergeSlideShowObject::PreparedAheadCount() const
{
    return 1 + ComingCount(PicturePreparation::Pool()->ThreadCount());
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
    if (id == MergeLevel) {
        // The coming children are on their way before the next is drawn, and one more is once it is in.
        BeginPreparation(player);
        const bool merged = MergeNextChild(player);
        BeginPreparation(player);
        // The player takes one step of this ID away once this one returns; the other stays for the rest.
        if (!merged)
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
    const auto& children = Children();
    if (m_drawn < std::ssize(children)) {
        const TMergedChild& child = children[m_drawn];
        const auto source = ChildWaits(child) ? PicturePreparation::TStepSource::UnfinishedWorker
                                              : PicturePreparation::TStepSource::MainThread;
        PicturePreparation::MeasureStep(player.Benchmark(), source, MergeBenchmark, nullptr, ScreenSize(player), [&] {
            // A nested collage is merged step by step as well, so that it too waits for no worker ahead of time.
            if (child.Nested && child.Nested->m_collection && !child.Nested->MergeNextChild(player))
                return true;
            if (IPlayable* playable = child.Playable) {
                Succeeds([&] {
                    playable->InitializeAll(player);
                    if (playable->Initialized())
                        child.Visible->Draw(*m_merging, true);
                });
                // Nothing but the collage's picture shows the child, and a new merge prepares it again; a failed
                // child would otherwise go on with its remaining steps next time as if the failed one had worked.
                playable->DeInit();
            }
            ++m_drawn;
            return true;
        });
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

bool TMergeSlideShowObject::ChildWaits(const TMergedChild& child)
{
    if (child.Nested)
        return !child.Nested->Picture && child.Nested->NextChildWaits();
    return child.Ahead && child.Ahead->PreparationUnderWay();
}

bool TMergeSlideShowObject::NextChildWaits() const
{
    const auto& children = Children();
    return m_drawn < std::ssize(children) && ChildWaits(children[m_drawn]);
}

void TMergeSlideShowObject::DeInit()
{
    Inherited::DeInit();
    // Children made ahead that were never drawn would hold their pictures, or keep their workers busy, for nothing.
    if (m_children) {
        for (int i = m_drawn; i < std::min<int>(m_begun, std::ssize(*m_children)); ++i) {
            if (IPlayable* child = (*m_children)[i].Playable)
                child->DeInit();
        }
    }
    m_children.reset();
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
    // Gathered afresh, as the children are arranged between previews.
    for (const TMergedChild& child : MergedChildren(Collection())) {
        if (!child.Visible->PreviewInitialized())
            child.Visible->InitializePreview(bitmap);
        child.Visible->Draw(collage, false);
        child.Visible->DeInitPreview();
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
    m_children.reset();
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

/*
 * Drifts scaled copies of pictures along parallel paths through a square from -1 to 1 that is
 * stretched over the object's area. BeginPreparation has a worker decode and scale the pictures;
 * the step run by Initialize takes them or loads them itself, then scatters the particles. On each
 * pass RestoreBackground has to clean the frame before Play, which keeps whatever the frame shows
 * as the new background. The particles point into m_bitmaps, so both are made and dropped
 * together.
 */
#include "Objects/Pictures/ParticleSlideShowObject.h"

#include "Chore/Core/Benchmark.h"
#include "Chore/Core/QBFStreamWinTypes.h"
#include "Chore/Core/SlideShowConsts.h"
#include "Chore/Core/SlideShowGlobals.h"
#include "Chore/Document/CustomSlideShowPlayer.h"
#include "Chore/Document/SlideShowProperties.h"
#include "Media/PicFormatsUnit.h"
#include "Objects/Base/PictureLoading.h"
#include "Objects/Base/PicturePreparation.h"
#include "Platform/Graphics/PixelMemory.h"
#include "Platform/Runtime/MemoryBudget.h"
#include "Platform/Runtime/Random.h"

#include <numbers>

namespace Lumora {

namespace {

// Loading on the main thread, and taking what a worker has made, which costs next to nothing; each with measurements
// of its own.
constexpr const char* LoadBenchmark = "LoadFiles";
constexpr int EstimatePerFile = 250;
constexpr const char* TakeBenchmark = "TakeFiles";
constexpr int TakeEstimatePerFile = 10;

constexpr Extended Turn = 2 * std::numbers::pi_v<Extended>;
// Every path is as long as the square's diagonal.
constexpr float PathLength = 2 * std::numbers::sqrt2_v<float>;
// What even the smallest particle costs, in pixels' worth of memory and time.
constexpr Int64 LeastParticleCost = 1024;

// Unit vector for an angle in radians. Y grows downwards on the screen, so 3/2 pi gives about (0,
// -1), which is straight up.
TVector2Df Direction(Extended angle)
{
    return {float(std::cos(angle)), float(std::sin(angle))};
}

/// A particle's picture: loaded, and scaled so that its longer side has that size. Throws when it does not load.
TBitmap32 ParticleBitmap(const QString& fileName, const QString& documentName, int size, TStretchFilter filter)
{
    const TPicture picture = PictureLoading::LoadPicture({.FileName = fileName, .DocumentName = documentName});
    const TBitmap32 loaded = picture.Graphic()->ToBitmap32();
    // An empty picture has no proportions, and FitLongerSide would divide by a side of zero.
    if (loaded.Empty())
        throw EInvalidGraphic("Error Loading Picture: " + fileName);
    const QSize scaled = TBitmapParticle::FitLongerSide(loaded, size);
    TBitmap32 bitmap = loaded.Scaled(scaled.width(), scaled.height(), filter);
    bitmap.DrawMode = dmBlend;
    return bitmap;
}

}  // namespace

QString TParticleSlideShowObject::Caption() const
{
    return TResourceString("Partikel");
}

QString TParticleSlideShowObject::Description() const
{
    return TResourceString("Parkikelsystem zum Darstellen von Schnee, Regen, Blasen etc.");
}

QString TParticleSlideShowObject::Category() const
{
    return SlideShowConsts::_sSlideShowObjectCategoryExtended;
}

QStringList TParticleSlideShowObject::SupportedFileFormats() const
{
    return PicFormatsUnit::GetPicFormatExts(false);
}

QStringList TParticleSlideShowObject::GetAllFilenames() const
{
    QStringList names = GetFilenames();
    for (QString& name : names)
        name = RelFilename(name);
    return names;
}

void TParticleSlideShowObject::AddFilename(const QString& name)
{
    Filenames += Filenames.isEmpty() ? name : CRLF + name;
}

// Every matching entry is replaced in its place, or dropped when newName is empty. An entry
// matches by its stored form or by its RelFilename; with an empty oldName only the stored form
// counts.
void TParticleSlideShowObject::ChangeFilename(const QString& oldName, const QString& newName)
{
    QStringList names;
    for (const QString& name : GetFilenames()) {
        if (name != oldName && (oldName.isEmpty() || RelFilename(name) != oldName))
            names.append(name);
        else if (!newName.isEmpty())
            names.append(newName);
    }
    Filenames = names.join(CRLF);
}

TRect TParticleSlideShowObject::Area(const TBitmap32& screen) const
{
    return RectTools::PlacementRectToRect(Placement(), screen.BoundsRect());
}

int TParticleSlideShowObject::CalcParticleSize(const TRect& area) const
{
    // The smaller product ties the size to the shorter side: an area of 800 by 600 with a
    // ParticleSize of 0.1 gives 60 pixels.
    return Round(std::min(area.Width() * Extended(ParticleSize), area.Height() * Extended(ParticleSize)));
}

/// What a worker needs for the pictures, copied, and what it makes of them.
struct TParticleSlideShowObject::TComingBitmaps {
    // BeginPreparation fills the first four members by position, so their order has to match its
    // arguments.
    QStringList Names;
    QString DocumentName;
    int Size = 0;
    TStretchFilter Filter = sfNearest;
    // Destroyed after the job, which may still fill it.
    std::unique_ptr<std::deque<TBitmap32>> Bitmaps = std::make_unique<std::deque<TBitmap32>>();
    TWorkerJob Job;

    /// Whether they are the pictures wanted now.
    bool Fits(const QStringList& names, int size, TStretchFilter filter) const
    {
        return Names == names && Size == size && Filter == filter;
    }
};

TParticleSlideShowObject::TParticleSlideShowObject() = default;
TParticleSlideShowObject::~TParticleSlideShowObject() = default;

bool TParticleSlideShowObject::AddBitmap(const QString& fileName, int size, TStretchFilter filter)
{
    return Succeeds([&] { m_bitmaps.push_back(ParticleBitmap(fileName, DocumentName(), size, filter)); });
}

bool TParticleSlideShowObject::TooLarge(int size, int pictures) const
{
    // Dividing the limit, instead of multiplying the count, avoids an overflow. A size of 200
    // counts 40000 pixels a particle, so 20 particles need 800000; a size below 32 counts as 1024.
    return std::max<Int64>(ParticleCount, pictures) > MaxImagePixels / std::max(Int64(size) * size, LeastParticleCost);
}

void TParticleSlideShowObject::BeginPreparation(TCustomSlideShowPlayer& player)
{
    const int size = CalcParticleSize(Area(Frame(player)));
    const QStringList names = GetFilenames();
    // Nothing is begun twice, and a set that InitBitmaps would refuse as too large is not decoded
    // in vain.
    if (m_coming || !m_bitmaps.empty() || names.isEmpty() || TooLarge(size, int(names.size())))
        return;
    m_coming = std::make_unique<TComingBitmaps>(names, DocumentName(), size, Settings(player).GetStretchFilter());
    // The worker reads the copies in TComingBitmaps, not the object's own fields. Both references
    // outlast a move of m_coming, since what the pointers own keeps its address on the heap.
    m_coming->Job = PicturePreparation::Pool()->Submit([&coming = *m_coming, &bitmaps = *m_coming->Bitmaps] {
        for (const QString& name : coming.Names) {
            Succeeds([&] {
                // Each picture at its full size is gone once it is made a particle.
                const FullSizeDecodes::TScope decoding;
                bitmaps.push_back(ParticleBitmap(name, coming.DocumentName, coming.Size, coming.Filter));
            });
        }
    });
}

bool TParticleSlideShowObject::PreparationUnderWay() const
{
    return m_coming && !m_coming->Job.Finished();
}

bool TParticleSlideShowObject::InitBitmaps(const TBitmap32& target, TStretchFilter filter)
{
    // Taken out first, because FreeParticles resets m_coming and would discard the worker's
    // pictures with it.
    const std::unique_ptr<TComingBitmaps> coming = std::move(m_coming);
    FreeParticles();
    const int size = CalcParticleSize(Area(target));
    const QStringList names = GetFilenames();
    if (TooLarge(size, int(names.size())))
        return false;

    if (coming && coming->Fits(names, size, filter)) {
        coming->Job.Wait();
        m_bitmaps = std::move(*coming->Bitmaps);
    } else {
        for (const QString& name : names)
            AddBitmap(name, size, filter);
    }

    // CorrectAngle also reads an angle that is not finite as 0, so m_along agrees with the
    // distance that ResetParticle asks for.
    const Extended angle = std::isfinite(Angle) ? Angle : 0;
    m_along = Direction(angle);
    m_across = Direction(angle + Turn / 4);
    // Pictures and directions have to be in place by now, as ResetParticle uses both for each new
    // particle.
    for (int i = 0; i < ParticleCount; ++i)
        AddParticle();
    // An empty list counts as success, with particles that have no picture; of several files it is
    // enough that one loads.
    return names.isEmpty() || !m_bitmaps.empty();
}

void TParticleSlideShowObject::AddParticle()
{
    ResetParticle(*m_particles.emplace_back(std::make_unique<TBitmapParticle>()), false);
}

void TParticleSlideShowObject::ResetParticle(TParticle& particle, bool fromStart)
{
    // Reset sets SizeFactor to 1 and clears the position, so it has to come before the values set
    // here.
    particle.Reset();
    particle.SizeFactor = ParticleSize;
    particle.X = float(1 - 2 * Random());
    particle.Y = float(1 - 2 * Random());
    // The path runs through that point and ends where it leaves the square. Each step is kept as a Single, in this
    // order: taking the steps together would round differently and now and then move a particle by a pixel.
    particle.Travelled = float(PathLength - Extended(Particles::DistanceToSide(particle.X, particle.Y, Angle)));
    // For now Travelled holds the way back from the point to the start. From (0, 0) with Angle 0
    // the side is 1 away, so it is 2.828 - 1 = 1.828: the path starts at X = -1.828 and leaves the
    // square at X = 1.
    particle.X = float(particle.X - Extended(m_along.X) * particle.Travelled);
    particle.Y = float(particle.Y - Extended(m_along.Y) * particle.Travelled);
    particle.Travelled = 0;
    // No line through the square is longer than its diagonal, so the start lies outside or on the
    // edge, and a particle put there drifts in.
    if (!fromStart) {
        particle.Travelled = float(Random() * PathLength);
        particle.X = float(particle.X + Extended(m_along.X) * particle.Travelled);
        particle.Y = float(particle.Y + Extended(m_along.Y) * particle.Travelled);
    }
    particle.StartX = particle.X;
    particle.StartY = particle.Y;

    // The picture is chosen anew on each reset; without loaded pictures the pointer is left as it
    // is.
    if (auto* pictured = dynamic_cast<TBitmapParticle*>(&particle); pictured && !m_bitmaps.empty())
        pictured->Bitmap = &m_bitmaps[Random(int(m_bitmaps.size()))];
}

// Particles go before the pictures they point into. Forgetting the last time makes the next Play
// count its first step from 0.
void TParticleSlideShowObject::FreeParticles()
{
    m_coming.reset();
    m_particles.clear();
    m_bitmaps.clear();
    m_lastTime.reset();
}

void TParticleSlideShowObject::FillInitializationList(TCustomSlideShowPlayer& player, int level)
{
    Inherited::FillInitializationList(player, level);
    if (WantsSteps(level, LoadLevel)) {
        const QStringList names = GetAllFilenames();
        const auto filesSize = TFilesSizeBenchmarkValue::CreateWithValue(names);
        // Both durations are fetched now, because LoadingEstimate may switch from one to the other
        // as the worker gets on. Four files hand over 1000 for loading and 40 for taking.
        m_loadEstimate =
            player.Benchmark().GetDuration(LoadBenchmark, filesSize, Saturate(names.size() * EstimatePerFile));
        m_takeEstimate =
            player.Benchmark().GetDuration(TakeBenchmark, filesSize, Saturate(names.size() * TakeEstimatePerFile));
        InitializationList()->Add({LoadLevel, LoadingEstimate(), LoadLevel});
    }
}

int TParticleSlideShowObject::LoadingEstimate() const
{
    return PicturePreparation::StepEstimate(PicturePreparation::SourceOf(m_coming ? &m_coming->Job : nullptr),
                                            m_loadEstimate, m_takeEstimate);
}

void TParticleSlideShowObject::UpdateEstimates()
{
    if (auto* steps = InitializationList(); steps && steps->Level() == LoadLevel)
        steps->SetDuration(LoadLevel, LoadingEstimate());
}

bool TParticleSlideShowObject::Initialize(TCustomSlideShowPlayer& player, int id)
{
    const bool inherited = Inherited::Initialize(player, id);
    if (id != LoadLevel)
        return inherited;
    const TBitmap32& frame = Frame(player);
    const TStretchFilter filter = Settings(player).GetStretchFilter();
    // Asked before InitBitmaps runs, which empties m_coming.
    auto source = PicturePreparation::SourceOf(m_coming ? &m_coming->Job : nullptr);
    // Finished pictures of another size or filter are loaded again here.
    if (source == PicturePreparation::TStepSource::FinishedWorker
        && !m_coming->Fits(GetFilenames(), CalcParticleSize(Area(frame)), filter))
        source = PicturePreparation::TStepSource::MainThread;
    // InitBitmaps makes the same test with Fits; the two have to agree, or a full load would be
    // measured as mere taking.
    return PicturePreparation::MeasureStep(player.Benchmark(), source, LoadBenchmark, TakeBenchmark,
                                           TFilesSizeBenchmarkValue::CreateWithValue(GetAllFilenames()),
                                           [&] { return InitBitmaps(frame, filter); });
}

void TParticleSlideShowObject::DeInit()
{
    Inherited::DeInit();
    FreeParticles();
}

void TParticleSlideShowObject::RestoreBackground(TCustomSlideShowPlayer& player)
{
    TBitmap32& frame = Frame(player);
    std::for_each(m_particles.rbegin(), m_particles.rend(),
                  [&](auto& particle) { particle->RestoreBackground(frame); });
}

void TParticleSlideShowObject::MoveParticle(TParticle& particle, int time) const
{
    // The phase sets where in a swing the particle begins. With MoveFrequency 0.5 and Phase 0.25,
    // the swing after 500 ms is 0.25 + 0.25, half a turn.
    Extended swing = time / 1000.0L * MoveFrequency * Turn + particle.Phase * Turn;
    // Particles whose phase lies in the upper half run backwards, so with pmCircle they go round
    // the other way.
    if (particle.Phase > 0.5f)
        swing = Turn - swing;
    // A random walk: each pass shifts the last offset by up to half of MoveAmplitude, so it
    // follows the number of passes, not the time.
    const auto wander = [this](float offset) { return float(offset + (0.5L - Random()) * MoveAmplitude); };

    const bool swings = MoveKind == pmSinus || MoveKind == pmCircle;
    particle.SideX = swings ? float(std::sin(swing) * MoveAmplitude) : MoveKind == pmNone ? 0 : wander(particle.SideX);
    particle.SideY = MoveKind == pmCircle     ? float(std::cos(swing) * MoveAmplitude)
                     : MoveKind == pmRandomXY ? wander(particle.SideY)
                                              : 0;
    const Extended travelled = particle.Travelled;
    // Worked out from StartX and the whole Travelled, so rounding does not add up over the passes.
    // On an upward path m_across is about (1, 0): SideX shifts the particle sideways, SideY up or
    // down.
    particle.X = float(particle.StartX + m_along.X * travelled + Extended(m_across.X) * particle.SideX
                       + Extended(m_across.Y) * particle.SideY);
    particle.Y = float(particle.StartY + m_along.Y * travelled + Extended(m_across.Y) * particle.SideX
                       + Extended(m_across.X) * particle.SideY);
}

int TParticleSlideShowObject::Play(TCustomSlideShowPlayer& player, bool)
{
    SetStatus(psRunning);
    ClearAffectedRect();
    TBitmap32& frame = Frame(player);
    const int time = ElapsedTime(player);
    const TRect area = OnPath(Area(frame), time, frame);
    const auto alpha = Byte(AlphaAt(time));
    // Scaled by the time since the last pass, so the speed does not hang on the frame rate: 20 ms
    // at Speed 0.1 give 0.02 * 0.1 * 2.828, about 0.0057.
    const Extended step = (Extended(time) - m_lastTime.value_or(0)) / 1000 * Speed * PathLength;
    m_lastTime = time;

    // All particles advance, last to first, before any of them moves; the random numbers are drawn in that order.
    std::for_each(m_particles.rbegin(), m_particles.rend(), [&](auto& particle) {
        particle->Travelled = float(particle->Travelled + step);
        // At the path's end the particle's centre is on the side and part of it still shows. The
        // extra share gives it room to drift out: with ParticleSize 0.1 it starts anew beyond 3.11
        // instead of 2.83.
        if (particle->Travelled > (1 + Extended(ParticleSize)) * PathLength)
            ResetParticle(*particle, true);
    });
    // All backgrounds are saved before anything is drawn, so none of them holds another particle.
    for (const auto& particle : m_particles) {
        if (particle->Travelled >= 0)
            MoveParticle(*particle, time);
        if (alpha != 0)
            particle->SaveBackground(frame, area);
        else
            particle->FreeBackground();
    }
    for (const auto& particle : m_particles) {
        if (particle->Travelled >= 0)
            AddAffectedRect(particle->Draw(frame, area, alpha, false).Intersected(frame.BoundsRect()));
    }
    return NeedsEveryPass;
}

bool TParticleSlideShowObject::InitializePreview(TBitmap32& bitmap)
{
    Inherited::InitializePreview(bitmap);
    InitBitmaps(bitmap, sfLinear);
    // True even when no picture loads, since Draw then shows the error picture.
    return true;
}

bool TParticleSlideShowObject::Draw(TBitmap32& bitmap, bool)
{
    if (m_bitmaps.empty() || m_particles.empty() || LoadError()) {
        DrawErrorPic(bitmap);
        return true;
    }
    for (const auto& particle : m_particles)
        particle->Draw(bitmap, Area(bitmap), 255, true);
    return true;
}

void TParticleSlideShowObject::DoAssign(const TSlideShowObject& source)
{
    Inherited::DoAssign(source);
    // Pictures and particles are not taken over, so the copy needs a preparation of its own.
    if (const auto* other = dynamic_cast<const TParticleSlideShowObject*>(&source)) {
        Filenames = other->Filenames;
        ParticleCount = other->ParticleCount;
        Angle = other->Angle;
        Speed = other->Speed;
        SpareValue = other->SpareValue;
        ParticleSize = other->ParticleSize;
        MoveKind = other->MoveKind;
        MoveAmplitude = other->MoveAmplitude;
        MoveFrequency = other->MoveFrequency;
    }
}

bool TParticleSlideShowObject::SaveToQBFStream(TQBFStreamWinTypes& stream) const
{
    // The order is the format: LoadFromQBFStream has to read the same fields with the same types
    // in the same order.
    return Inherited::SaveToQBFStream(stream) && Succeeds([&] {
               stream.WriteString(Filenames);
               stream.WriteInteger(ParticleCount);
               stream.WriteSingle(Angle);
               stream.WriteSingle(Speed);
               stream.WriteSingle(SpareValue);
               stream.WriteSingle(ParticleSize);
               stream.WriteEnum(MoveKind);
               stream.WriteSingle(MoveAmplitude);
               stream.WriteSingle(MoveFrequency);
           });
}

bool TParticleSlideShowObject::LoadFromQBFStream(TQBFStreamWinTypes& stream)
{
    // Fields are assigned as they are read, so a failure midway keeps those already read.
    return Inherited::LoadFromQBFStream(stream) && Succeeds([&] {
               Filenames = stream.ReadString();
               ParticleCount = stream.ReadInteger();
               Angle = stream.ReadSingle();
               Speed = stream.ReadSingle();
               SpareValue = stream.ReadSingle();
               ParticleSize = stream.ReadSingle();
               MoveKind = stream.ReadEnum(pmRandomXY, pmSinus);
               MoveAmplitude = stream.ReadSingle();
               MoveFrequency = stream.ReadSingle();
           });
}

void ParticleSlideShowObject::StartUp()
{
    SlideShowGlobals::SlideShowPlugins->RegisterPluginAndClass(TParticleSlideShowObject::Class());
}

void ParticleSlideShowObject::ShutDown()
{
    SlideShowGlobals::SlideShowPlugins->UnregisterPlugin(TParticleSlideShowObject::Class());
}

}  // namespace Lumora

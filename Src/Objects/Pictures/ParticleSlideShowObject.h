#pragma once

#include "Chore/Core/SlideShowInterfaces.h"
#include "Objects/Base/BaseExtBitmapSlideShowObject.h"
#include "Objects/Pictures/Particles.h"
#include "Platform/Runtime/WorkerPool.h"

#include <deque>

namespace Lumora {

/// How particles swing around their paths.
enum TParticleMove : Byte { pmNone, pmSinus, pmCircle, pmRandomX, pmRandomXY };

/// Snow, rain, bubbles: small copies of pictures that drift through the object's area. Of its base it uses the
/// placement, the motion path and the transparency.
class TParticleSlideShowObject : public TBaseExtBitmapSlideShowObject, public virtual IFilename, public IPreparedAhead {
    LUMORA_CLASS(TParticleSlideShowObject, TBaseExtBitmapSlideShowObject)
public:
    /// The level, and the ID, of its only step.
    static constexpr int LoadLevel = 1;

    /// The pictures' stored names, with CR LF between them.
    QString Filenames;
    int ParticleCount = 20;
    /// The direction in radians, clockwise from the right; at first upwards.
    float Angle = 4.712389f;
    /// Diagonals of the area per second.
    float Speed = 0.1f;
    /// Its meaning is the host's.
    float SpareValue = 0;
    /// As a share of the area's shorter side.
    float ParticleSize = 0.1f;
    TParticleMove MoveKind = pmSinus;
    /// In halves of the area's size.
    float MoveAmplitude = 0.1f;
    /// Swings per second.
    float MoveFrequency = 0.5f;

    TParticleSlideShowObject();
    ~TParticleSlideShowObject() override;

    QString Caption() const override;
    QString Description() const override;
    QString Category() const override;
    QStringList SupportedFileFormats() const override;
    QString GetPropertyFrameClassName() const override { return "TParticleSlideShowObjectPropertyEditorFrame"; }

    virtual QStringList GetFilenames() const { return SplitLines(Filenames); }
    QStringList GetAllRawFilenames() const override { return GetFilenames(); }
    QStringList GetAllFilenames() const override;
    QString GetRawFilename() const override { return GetFilenames().value(0); }
    QString GetFilename() const override { return RelFilename(GetRawFilename()); }
    void SetFilename(const QString& value) override { Filenames = value; }
    void AddFilename(const QString& name) override;
    void ChangeFilename(const QString& oldName, const QString& newName) override;
    int AcceptedFileCount() const override { return -1; }

    /// Those of the present preparation.
    const TParticleList& Particles() const { return m_particles; }

    /// The pictures are loaded and scaled on a worker; the step takes them and scatters the particles.
    void BeginPreparation(TCustomSlideShowPlayer& player) override;
    bool PreparationUnderWay() const override;
    /// The estimate of the step follows the worker.
    void UpdateEstimates() override;
    int MaxInitializationLevel() const override { return LoadLevel; }
    void FillInitializationList(TCustomSlideShowPlayer& player, int level) override;
    bool Initialize(TCustomSlideShowPlayer& player, int id) override;
    /// The affected rectangle stays that of the last drawing, which is what has just been erased.
    void RestoreBackground(TCustomSlideShowPlayer& player) override;
    int Play(TCustomSlideShowPlayer& player, bool last) override;
    void DeInit() override;

    bool InitializePreview(TBitmap32& bitmap) override;
    bool PreviewInitialized() override { return !m_bitmaps.empty() || LoadError(); }
    bool Draw(TBitmap32& bitmap, bool finalQuality) override;

    bool HasThumbnail() const override { return false; }

    bool SaveToQBFStream(TQBFStreamWinTypes& stream) const override;
    bool LoadFromQBFStream(TQBFStreamWinTypes& stream) override;

protected:
    void DoAssign(const TSlideShowObject& source) override;
    void ForceUpdatePlacement(const TRect& /*screenRect*/) override {}

    /// Loads the pictures at their size for the target and scatters the particles. False when there are pictures and
    /// none of them loads, or when the particles would take more memory than a picture may.
    virtual bool InitBitmaps(const TBitmap32& target, TStretchFilter filter);
    virtual int CalcParticleSize(const TRect& area) const;
    /// What a worker makes for it in advance is the same.
    virtual bool AddBitmap(const QString& fileName, int size, TStretchFilter filter);
    virtual void AddParticle();
    /// Puts the particle on a new random path: at its start, or anywhere on it.
    virtual void ResetParticle(TParticle& particle, bool fromStart);
    /// With their pictures.
    virtual void FreeParticles();

private:
    struct TComingBitmaps;

    TRect Area(const TBitmap32& screen) const;
    /// Whether particles of that size would take more memory than a picture may.
    bool TooLarge(int size, int pictures) const;
    int LoadingEstimate() const;
    void MoveParticle(TParticle& particle, int time) const;

    std::deque<TBitmap32> m_bitmaps;  // the particles point into it
    TParticleList m_particles;
    std::optional<int> m_lastTime;
    TVector2Df m_along;
    TVector2Df m_across;
    /// From BeginPreparation until the step takes them.
    std::unique_ptr<TComingBitmaps> m_coming;
    /// Of loading on the main thread, and of taking a worker's finished pictures.
    int m_loadEstimate = 0;
    int m_takeEstimate = 0;
};

}  // namespace Lumora

namespace Lumora::ParticleSlideShowObject {

void StartUp();
void ShutDown();

}  // namespace Lumora::ParticleSlideShowObject

/*
 * Creates the wave overview of a sound file, copies it, and stores it in a stream together with a
 * checksum. A null Wave stands for no overview, and copying and saving both accept it.
 */
#include "Chore/Sound/SoundThumbnailHelper.h"

#include "Chore/Core/QBFStreamWinTypes.h"

namespace Lumora {

bool TSoundThumbnailHelper::CreateWave(const QString& fileName, int duration)
{
    Wave = std::make_unique<TSoundWaveData>();
    // The checksum is made only once the samples have loaded; a failure drops the new wave again.
    if (Wave->LoadSamplesFromFile(fileName, duration))
        CreateCheckSum(fileName, 0, 0);
    else
        FreeThumbnail();
    return ThumbnailAvailable();
}

std::unique_ptr<TSoundThumbnailHelper> TSoundThumbnailHelper::Clone() const
{
    // Created through ClassType(), so that the copy of a derived helper has the derived class too.
    auto copy = ClassType()->Create<TSoundThumbnailHelper>();
    copy->Assign(*this);
    return copy;
}

void TSoundThumbnailHelper::Assign(const TThumbnailHelper& source)
{
    Inherited::Assign(source);
    const auto* sound = dynamic_cast<const TSoundThumbnailHelper*>(&source);
    // A source of another kind, or one without a wave, clears this one's wave.
    Wave = sound && sound->Wave ? sound->Wave->Clone() : nullptr;
}

void TSoundThumbnailHelper::FreeThumbnail()
{
    Inherited::FreeThumbnail();
    Wave.reset();
}

bool TSoundThumbnailHelper::LoadFromStream(TQBFStreamWinTypes& stream)
{
    return Succeeds([&] {
        CheckSum = stream.ReadInteger();
        return stream.ReadSubChunk([&] {
            // SaveToStream() leaves the sub-chunk empty when there is no wave.
            if (stream.SubChunkEnd())
                return true;
            if (!Wave)
                Wave = std::make_unique<TSoundWaveData>();
            return Wave->LoadFromStream(stream);
        });
    });
}

bool TSoundThumbnailHelper::SaveToStream(TQBFStreamWinTypes& stream) const
{
    return Succeeds([&] {
        stream.WriteInteger(CheckSum);
        return stream.WriteSubChunk([&] { return !Wave || Wave->SaveToStream(stream); });
    });
}

}  // namespace Lumora

#pragma once

#include "Tests/Fuzz/Targets.h"

namespace Lumora {
class TPropertiesList;
}

/// Small files that hold everything their formats can, made by the library's own writers.
namespace Lumora::Testing::Seeds {

/// Writes the pictures and the sound that the seeds refer to.
void MakeMedia(const TTempFolder& folder);
/// Adds copies of the program's settings groups, with their default values.
void AddProgramGroups(TPropertiesList& list);

TSeeds Documents(const TFuzzStage& stage);
TSeeds ShowLists(const TFuzzStage& stage);
TSeeds SongLists(const TFuzzStage& stage);
TSeeds M3ULists(const TFuzzStage& stage);
TSeeds Presets(const TFuzzStage& stage);
TSeeds TextEffects(const TFuzzStage& stage);
TSeeds Layouts(const TFuzzStage& stage);
TSeeds Settings(const TFuzzStage& stage);
TSeeds Payloads(const TFuzzStage& stage);
TSeeds Containers(const TFuzzStage& stage);
TSeeds Metadata(const TFuzzStage& stage);
TSeeds Compressed(const TFuzzStage& stage);

/// @name Picture files of every kind that their decoders tell apart, each small but large enough to be shrunk
/// @{
TSeeds BMPPictures(const TFuzzStage& stage);
TSeeds PNGPictures(const TFuzzStage& stage);
TSeeds GIFPictures(const TFuzzStage& stage);
TSeeds TIFFPictures(const TFuzzStage& stage);
TSeeds TargaPictures(const TFuzzStage& stage);
TSeeds IconPictures(const TFuzzStage& stage);
TSeeds JPEGPictures(const TFuzzStage& stage);
/// @}

}  // namespace Lumora::Testing::Seeds

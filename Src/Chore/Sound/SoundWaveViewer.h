#pragma once

#include "Platform/Graphics/Geometry.h"
#include "Platform/Runtime/Class.h"

namespace Lumora {

class TBitmap32;
class TSoundWaveData;
class TTimeToIntegerValue;

/// Which part of an overview is shown, and where. In milliseconds.
struct TSoundWaveTimes {
    int FromTime = 0;
    /// 0 shows the whole overview.
    int ToTime = 0;
    /// Left empty at either end of the rectangle, whose whole width stands for TotalTime.
    int LeadTime = 0;
    int TrailTime = 0;
    int TotalTime = 0;
};

/// Draws wave overviews into a rectangle, and only within the clip. Both are class functions; the wave and the volume
/// curve may be null.
class TSoundWaveViewer : public TObject {
    LUMORA_CLASS(TSoundWaveViewer, TObject)
public:
    /// Background, frame and what DrawWaveData() draws.
    virtual void Draw(TBitmap32& bitmap, const TRect& rect, const TRect& clip, bool selected,
                      const TSoundWaveData* wave, const TSoundWaveTimes& times = {},
                      const TTimeToIntegerValue* volumes = nullptr) const;
    /// The wave, its positive peaks below the middle line, and the volume curve over it.
    virtual void DrawWaveData(TBitmap32& bitmap, const TRect& rect, const TRect& clip, bool selected,
                              const TSoundWaveData* wave, const TSoundWaveTimes& times = {},
                              const TTimeToIntegerValue* volumes = nullptr) const;
};

}  // namespace Lumora

#pragma once

#include "Chore/Core/TimeToValue.h"

namespace Lumora {

struct TVector2D {
    int X = 0;
    int Y = 0;

    constexpr bool operator==(const TVector2D&) const = default;
};

struct TVector2Df {
    float X = 0;
    float Y = 0;

    constexpr bool operator==(const TVector2Df&) const = default;
};

/// @name Vector arithmetic
/// Integer results are rounded and saturate. Division by zero throws EZeroDivide.
/// @{
TVector2D CreateVector2D(int x, int y);
TVector2D Vector2DAdd(TVector2D a, TVector2D b);
TVector2D Vector2DSub(TVector2D a, TVector2D b);
TVector2D Vector2DMulS(TVector2D a, float factor);
TVector2D Vector2DDivS(TVector2D a, float divisor);
TVector2D GetVector2D(TVector2Df a);

TVector2Df Vector2DAddf(TVector2Df a, TVector2Df b);
TVector2Df Vector2DSubf(TVector2Df a, TVector2Df b);
TVector2Df Vector2DMulSf(TVector2Df a, float factor);
TVector2Df Vector2DDivSf(TVector2Df a, float divisor);
TVector2Df GetVector2Df(TVector2D a);
/// @}

class TTimeVector2DValue : public TTimeValue {
    LUMORA_CLASS(TTimeVector2DValue, TTimeValue)
public:
    TVector2D Value;

    TTimeVector2DValue() = default;
    TTimeVector2DValue(int time, TVector2D value, TTimeValueType valueType) : TTimeValue(time, valueType), Value(value)
    {
    }

    void Assign(const TTimeValue& source) override;
    bool SaveToQBFStream(TQBFStream& stream) const override;
    bool LoadFromQBFStream(TQBFStream& stream) override;
};

/// A motion path: Bezier segments between keys whose unit does not depend on the frame's size.
class TTimeToVector2DValue : public TTimeToValue {
    LUMORA_CLASS(TTimeToVector2DValue, TTimeToValue)
public:
    /// The upper bound, and what the whole frame measures in key values.
    TVector2D MaxVector{1'000'000, 1'000'000};
    TVector2D MinVector;

    const TClass* KeyClass() const override { return TTimeVector2DValue::Class(); }
    TTimeVector2DValue& Key(int index) const { return static_cast<TTimeVector2DValue&>(Inherited::Key(index)); }
    /// Returns the new key's index.
    int AddKey(int time, TVector2D value, TTimeValueType valueType = tvtSmooth);

    void Assign(const TTimeToValue& source) override;
    virtual TVector2D GetValue(int time) const;
    /// In the pixels of a frame of that size.
    virtual TVector2D GetValue(int time, int width, int height) const;
    /// A key's value in the pixels of a frame of that size, not clamped.
    virtual TVector2D GetItem(int index, int width, int height) const;

private:
    TVector2D Interpolate(int index, int time) const;
    TVector2D ToPixels(TVector2D value, int width, int height) const;
};

}  // namespace Lumora

namespace Lumora::Vector2D {

void StartUp();
void ShutDown();

}  // namespace Lumora::Vector2D

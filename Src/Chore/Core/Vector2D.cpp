/*
 * Provides vector arithmetic and the motion path built on it. TTimeToVector2DValue takes its key
 * list, lookup and sorting from TTimeToValue and adds its own interpolation: GetValue() asks
 * Locate() for the interval, Interpolate() draws a line or a Bezier segment in key units, and the
 * result is clamped. The overloads with a frame size scale by MaxVector, which therefore serves
 * both as bound and as unit.
 */
#include "Chore/Core/Vector2D.h"

#include "Chore/Core/QBFStream.h"

namespace Lumora {

namespace {

/// The Bezier control point next to an end of a segment; beyond is the key on that end's far side.
TVector2Df ControlPoint(TVector2Df end, TVector2Df beyond, TVector2Df middle)
{
    // The point is halfway between the segment's middle and a step past the end, away from beyond.
    // On one axis, end 0, beyond -100 and middle 50 give (37.5 + 50) / 2 = 43.75. If beyond is the
    // end itself, the step vanishes and the point is 25.
    constexpr float Tension = 0.375f;
    const TVector2Df ahead = Vector2DAddf(end, Vector2DMulSf(Vector2DSubf(end, beyond), Tension));
    return Vector2DMulSf(Vector2DAddf(ahead, middle), 0.5f);
}

TVector2Df Bezier(TVector2Df before, TVector2Df from, TVector2Df to, TVector2Df after, float s)
{
    const TVector2Df middle = Vector2DMulSf(Vector2DAddf(from, to), 0.5f);
    const float rest = 1 - s;
    // The four weights add up to 1. At s = 0 only from remains and at s = 1 only to, so the curve
    // meets both keys; at s = 0.5 they are 1/8, 3/8, 3/8 and 1/8.
    const TVector2Df head = Vector2DAddf(Vector2DMulSf(from, rest * rest * rest),
                                         Vector2DMulSf(ControlPoint(from, before, middle), 3 * rest * rest * s));
    const TVector2Df tail =
        Vector2DAddf(Vector2DMulSf(ControlPoint(to, after, middle), 3 * s * s * rest), Vector2DMulSf(to, s * s * s));
    return Vector2DAddf(head, tail);
}

}  // namespace

TVector2D CreateVector2D(int x, int y)
{
    return {x, y};
}

TVector2D Vector2DAdd(TVector2D a, TVector2D b)
{
    // Widening to 64 bits first keeps the sum exact until Saturate() limits it to the int range.
    return {Saturate(Int64(a.X) + b.X), Saturate(Int64(a.Y) + b.Y)};
}

TVector2D Vector2DSub(TVector2D a, TVector2D b)
{
    return {Saturate(Int64(a.X) - b.X), Saturate(Int64(a.Y) - b.Y)};
}

TVector2D Vector2DMulS(TVector2D a, float factor)
{
    return {Round(Extended(a.X) * factor), Round(Extended(a.Y) * factor)};
}

TVector2D Vector2DDivS(TVector2D a, float divisor)
{
    return {Round(Quotient(a.X, divisor)), Round(Quotient(a.Y, divisor))};
}

TVector2D GetVector2D(TVector2Df a)
{
    return {Round(a.X), Round(a.Y)};
}

TVector2Df Vector2DAddf(TVector2Df a, TVector2Df b)
{
    return {a.X + b.X, a.Y + b.Y};
}

TVector2Df Vector2DSubf(TVector2Df a, TVector2Df b)
{
    return {a.X - b.X, a.Y - b.Y};
}

TVector2Df Vector2DMulSf(TVector2Df a, float factor)
{
    return {a.X * factor, a.Y * factor};
}

TVector2Df Vector2DDivSf(TVector2Df a, float divisor)
{
    return {float(Quotient(a.X, divisor)), float(Quotient(a.Y, divisor))};
}

TVector2Df GetVector2Df(TVector2D a)
{
    return {float(a.X), float(a.Y)};
}

void TTimeVector2DValue::Assign(const TTimeValue& source)
{
    Inherited::Assign(source);
    if (const auto* key = dynamic_cast<const TTimeVector2DValue*>(&source))
        Value = key->Value;
}

bool TTimeVector2DValue::SaveToQBFStream(TQBFStream& stream) const
{
    return Inherited::SaveToQBFStream(stream) && Succeeds([&] {
               stream.WriteInteger(Value.X);
               stream.WriteInteger(Value.Y);
           });
}

bool TTimeVector2DValue::LoadFromQBFStream(TQBFStream& stream)
{
    return Inherited::LoadFromQBFStream(stream) && Succeeds([&] {
               Value.X = stream.ReadInteger();
               Value.Y = stream.ReadInteger();
           });
}

int TTimeToVector2DValue::AddKey(int time, TVector2D value, TTimeValueType valueType)
{
    return AddValue(std::make_unique<TTimeVector2DValue>(time, value, valueType));
}

void TTimeToVector2DValue::Assign(const TTimeToValue& source)
{
    Inherited::Assign(source);
    if (const auto* curve = dynamic_cast<const TTimeToVector2DValue*>(&source)) {
        MinVector = curve->MinVector;
        MaxVector = curve->MaxVector;
    }
}

TVector2D TTimeToVector2DValue::GetValue(int time) const
{
    TVector2D value;
    if (!Values.empty()) {
        const auto [index, between] = Locate(time);
        value = between ? Interpolate(index, time) : Key(index).Value;
    }
    // Only wholly equal vectors switch the clamp off. If just one axis has equal bounds, that axis
    // is held at this value.
    if (!Limit || MinVector == MaxVector)
        return value;
    return {std::min(MaxVector.X, std::max(MinVector.X, value.X)),
            std::min(MaxVector.Y, std::max(MinVector.Y, value.Y))};
}

TVector2D TTimeToVector2DValue::GetValue(int time, int width, int height) const
{
    return ToPixels(GetValue(time), width, height);
}

TVector2D TTimeToVector2DValue::GetItem(int index, int width, int height) const
{
    return ToPixels(Key(index).Value, width, height);
}

TVector2D TTimeToVector2DValue::Interpolate(int index, int time) const
{
    const TTimeVector2DValue& from = Key(index);
    const TTimeVector2DValue& to = Key(index + 1);
    const TTimeVector2DValue& before = index > 0 && from.ValueType != tvtEdge ? Key(index - 1) : from;
    const TTimeVector2DValue& after = index + 2 < Count() && to.ValueType != tvtEdge ? Key(index + 2) : to;
    // Locate() places the time strictly between the two keys, so the divisor is not zero.
    const auto s = float(Quotient(Int64(time) - from.Time, Int64(to.Time) - from.Time));

    if (&before == &from && &after == &to)
        return Vector2DAdd(Vector2DMulS(to.Value, s), Vector2DMulS(from.Value, 1 - s));
    return GetVector2D(Bezier(GetVector2Df(before.Value), GetVector2Df(from.Value), GetVector2Df(to.Value),
                              GetVector2Df(after.Value), s));
}

TVector2D TTimeToVector2DValue::ToPixels(TVector2D value, int width, int height) const
{
    // A value of 250000 against a MaxVector.X of 1000000 lands at pixel 200 in a frame 800 wide.
    // Fractions are cut off towards zero, and a MaxVector component of 0 makes the division throw.
    return {Trunc(Quotient(value.X, MaxVector.X) * width), Trunc(Quotient(value.Y, MaxVector.Y) * height)};
}

void Vector2D::StartUp()
{
    RegisterClass(TTimeVector2DValue::Class());
}

void Vector2D::ShutDown()
{
    UnregisterClass(TTimeVector2DValue::Class());
}

}  // namespace Lumora

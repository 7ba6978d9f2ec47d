/*
 * Stores curves as lists of keys and computes their value at any time. A lookup runs from
 * GetValue() through Locate() to GetIndex(), which finds the key at or before the time; only a
 * time strictly between two keys goes on to Interpolate(), which picks a line, a parabola or a
 * blend of two. Results then pass the clamp. Locate() and LastTime() count on keys sorted by time,
 * which AddValue() and Assign() ensure, while loading keeps the stored order.
 */
#include "Chore/Core/TimeToValue.h"

#include "Chore/Core/QBFStream.h"

#include <algorithm>

namespace Lumora {

namespace {

constexpr int SmallestKeyRecord = 5;

using TKey = TTimeIntegerValue;

bool IsCorner(const TKey& key)
{
    return key.ValueType == tvtEdge;
}

/// How far the time has got from one key to a later one, 0 .. 1.
double Progress(const TKey& from, const TKey& to, double time)
{
    // The subtraction is done in double, as the difference of two int times may not fit an int.
    return (time - from.Time) / (double(to.Time) - from.Time);
}

double Linear(const TKey& from, const TKey& to, double time)
{
    return from.Value + Progress(from, to, time) * (double(to.Value) - from.Value);
}

/// Lagrange's form. A key that shares its time with another drops out.
double Parabola(const TKey& p, const TKey& q, const TKey& r, double time)
{
    // Each term equals its key's value at that key's time and 0 at the other two. For keys (0, 0),
    // (10, 10) and (20, 0) at time 5 only the middle term counts: 10 * 5 * -15 / -100 = 7.5.
    const auto term = [time](const TKey& key, double other, double third) {
        const double divisor = (key.Time - other) * (key.Time - third);
        return divisor == 0 ? 0 : key.Value * (time - other) * (time - third) / divisor;
    };
    return term(p, q.Time, r.Time) + term(q, p.Time, r.Time) + term(r, p.Time, q.Time);
}

}  // namespace

void TTimeValue::Assign(const TTimeValue& source)
{
    Time = source.Time;
    ValueType = source.ValueType;
}

bool TTimeValue::SaveToQBFStream(TQBFStream& stream) const
{
    return Succeeds([&] {
        stream.WriteInteger(Time);
        stream.WriteEnum(ValueType);
    });
}

bool TTimeValue::LoadFromQBFStream(TQBFStream& stream)
{
    return Succeeds([&] {
        Time = stream.ReadInteger();
        ValueType = stream.ReadEnum(tvtEdge, tvtSmooth);
    });
}

void TTimeIntegerValue::Assign(const TTimeValue& source)
{
    Inherited::Assign(source);
    // A key of another kind passes on its time and type only; Value stays as it was.
    if (const auto* key = dynamic_cast<const TTimeIntegerValue*>(&source))
        Value = key->Value;
}

bool TTimeIntegerValue::SaveToQBFStream(TQBFStream& stream) const
{
    return Inherited::SaveToQBFStream(stream) && Succeeds([&] { stream.WriteInteger(Value); });
}

bool TTimeIntegerValue::LoadFromQBFStream(TQBFStream& stream)
{
    return Inherited::LoadFromQBFStream(stream) && Succeeds([&] { Value = stream.ReadInteger(); });
}

TTimeValue& TTimeToValue::Key(int index) const
{
    CheckIndex(index, Count());
    return *Values[index];
}

bool TTimeToValue::SaveToQBFStream(TQBFStream& stream) const
{
    return Succeeds([&] {
        stream.WriteInteger(Count());
        // An empty curve has no key to name, so its record ends after the count, and loading stops
        // there too.
        if (!Values.empty())
            stream.WriteString(Values.front()->ClassName());
        return std::ranges::all_of(Values, [&](const auto& key) { return key->SaveToQBFStream(stream); });
    });
}

bool TTimeToValue::LoadFromQBFStream(TQBFStream& stream)
{
    return Succeeds([&] {
        const int count = stream.ReadCount(SmallestKeyRecord);
        if (count == 0)
            return true;
        // The stored name says what the keys are; data of any other kind of key is not this curve's.
        if (FindClass(stream.ReadString(), KeyClass()) != KeyClass())
            return false;
        // If a key fails to load, the ones read before it remain in Values.
        for (int i = 0; i < count; ++i) {
            auto key = KeyClass()->Create<TTimeValue>();
            if (!key->LoadFromQBFStream(stream))
                return false;
            Values.push_back(std::move(key));
        }
        return true;
    });
}

void TTimeToValue::Assign(const TTimeToValue& source)
{
    // The copies are complete before Values is replaced, so a curve can be assigned to itself. A
    // key of an unsuitable class is recreated as KeyClass() and takes over what that class's
    // Assign() understands.
    std::vector<std::unique_ptr<TTimeValue>> copies;
    for (const auto& key : source.Values) {
        const TClass* type = key->InheritsFrom(KeyClass()) ? key->ClassType() : KeyClass();
        copies.emplace_back(type->Create<TTimeValue>())->Assign(*key);
    }
    Values = std::move(copies);
    Sort();
}

int TTimeToValue::AddValue(std::unique_ptr<TTimeValue> key)
{
    Assert(key && key->InheritsFrom(KeyClass()), "The key does not suit the curve");
    // Sorting moves the owning pointers but not the keys, so this address still identifies the key
    // afterwards.
    const TTimeValue* added = Values.emplace_back(std::move(key)).get();
    Sort();
    return int(std::ranges::find(Values, added, &std::unique_ptr<TTimeValue>::get) - Values.begin());
}

void TTimeToValue::Sort()
{
    // Being stable, the sort keeps keys of equal time in their order, so an added key comes after
    // those already at its time.
    std::ranges::stable_sort(Values, {}, &TTimeValue::Time);
}

int TTimeToValue::GetIndex(int time, TTimeIndexInfo& info) const
{
    // Loaded keys may be out of order, which rules out a binary search.
    const auto next = std::ranges::find_if(Values, [time](const auto& key) { return key->Time >= time; });
    if (next == Values.end()) {
        info = Values.empty() ? tiiBeforeFirstValue : tiiAfterLastValue;
        return -1;
    }
    // With keys at 0, 100 and 200, time 100 gives index 1 and time 150 finds the key at 200 and
    // steps back to 1. Time -5 steps back from 0 to -1, before the first value.
    const int index = int(next - Values.begin()) - ((*next)->Time == time ? 0 : 1);
    info = index < 0 ? tiiBeforeFirstValue : tiiOk;
    return index;
}

int TTimeToValue::GetIndex(int time) const
{
    TTimeIndexInfo info{};
    return GetIndex(time, info);
}

TTimeValue* TTimeToValue::GetValueObject(int time) const
{
    const int index = GetIndex(time);
    return index < 0 ? nullptr : &Key(index);
}

int TTimeToValue::Distance(int time) const
{
    const int index = GetIndex(time);
    if (index < 0 || Count() == 1)
        return -1;
    // A missing neighbour counts as MaxInt and so loses to the real one; with two or more keys
    // there is at least one. For keys at 0, 100 and 300, time 120 gives min(120, 180) = 120.
    const Int64 before = index > 0 ? Int64(time) - Key(index - 1).Time : MaxInt;
    const Int64 after = index + 1 < Count() ? Int64(Key(index + 1).Time) - time : MaxInt;
    return Saturate(std::min(before, after));
}

int TTimeToValue::LastTime() const
{
    return Values.empty() ? 0 : Values.back()->Time;
}

TTimeToValue::TPosition TTimeToValue::Locate(int time) const
{
    TTimeIndexInfo info{};
    const int index = GetIndex(time, info);
    // Outside the keys the nearest end key holds. The caller must rule out an empty curve, for
    // which index 0 has no key.
    if (index < 0)
        return {info == tiiAfterLastValue ? Count() - 1 : 0, false};
    // When the times differ, GetIndex() has found a later key, so index + 1 is valid for
    // Interpolate().
    return {index, Key(index).Time != time};
}

int TTimeToIntegerValue::AddKey(int time, int value, TTimeValueType valueType)
{
    return AddValue(std::make_unique<TTimeIntegerValue>(time, value, valueType));
}

void TTimeToIntegerValue::Assign(const TTimeToValue& source)
{
    Inherited::Assign(source);
    if (const auto* curve = dynamic_cast<const TTimeToIntegerValue*>(&source)) {
        MinValue = curve->MinValue;
        MaxValue = curve->MaxValue;
    }
}

int TTimeToIntegerValue::GetValue(int time) const
{
    int value = 0;
    if (!Values.empty()) {
        const auto [index, between] = Locate(time);
        value = between ? Round(Interpolate(index, time)) : Key(index).Value;
    }
    // The clamp also applies to the 0 of an empty curve: with bounds 10 and 50 it returns 10.
    return Limit && MinValue != MaxValue ? std::min(MaxValue, std::max(MinValue, value)) : value;
}

double TTimeToIntegerValue::Interpolate(int index, int time) const
{
    const TKey& from = Key(index);
    const TKey& to = Key(index + 1);
    const bool straight = IsCorner(from) && IsCorner(to);
    const auto withPrevious = [&] { return Parabola(Key(index - 1), from, to, time); };
    const auto withNext = [&] { return Parabola(from, to, Key(index + 2), time); };

    if (Count() == 2)
        return Linear(from, to, time);
    // From here on there are at least three keys, so the first interval can reach the key at index
    // + 2.
    if (index == 0)
        return straight ? Linear(from, to, time) : withNext();
    // The last interval is straight only if the key before it is a corner as well; otherwise that
    // key bends it.
    if (index + 2 == Count())
        return straight && IsCorner(Key(index - 1)) ? Linear(from, to, time) : withPrevious();
    if (straight)
        return Linear(from, to, time);
    // The parabola is taken from the side away from the corner, so keys beyond the corner do not
    // affect this interval.
    if (IsCorner(to))
        return withPrevious();
    if (IsCorner(from))
        return withNext();
    // The parabola through the key before counts most at the interval's start, the one through the key after at its
    // end.
    const double span = double(to.Time) - from.Time;
    // The weights add up to 1: a quarter of the way along they are 0.75 and 0.25.
    return withPrevious() * (to.Time - double(time)) / span + withNext() * (time - double(from.Time)) / span;
}

void TimeToValue::StartUp()
{
    RegisterClass(TTimeIntegerValue::Class());
}

void TimeToValue::ShutDown()
{
    UnregisterClass(TTimeIntegerValue::Class());
}

}  // namespace Lumora

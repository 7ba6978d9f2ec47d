#pragma once

#include "Platform/Runtime/Class.h"
#include "Platform/Runtime/Numbers.h"

#include <memory>
#include <vector>

namespace Lumora {

class TQBFStream;

enum TTimeValueType : Byte {
    /// The curve passes through the key smoothly.
    tvtSmooth,
    /// The key is a corner.
    tvtEdge
};

enum TTimeIndexInfo { tiiOk, tiiBeforeFirstValue, tiiAfterLastValue };

/// One key of a curve.
class TTimeValue : public TObject {
    LUMORA_CLASS(TTimeValue, TObject)
public:
    /// In milliseconds.
    int Time = -1;
    TTimeValueType ValueType = tvtSmooth;

    TTimeValue() = default;
    TTimeValue(int time, TTimeValueType valueType) : Time(time), ValueType(valueType) {}

    virtual void Assign(const TTimeValue& source);
    virtual bool SaveToQBFStream(TQBFStream& stream) const;
    virtual bool LoadFromQBFStream(TQBFStream& stream);
};

class TTimeIntegerValue : public TTimeValue {
    LUMORA_CLASS(TTimeIntegerValue, TTimeValue)
public:
    int Value = 0;

    TTimeIntegerValue() = default;
    TTimeIntegerValue(int time, int value, TTimeValueType valueType) : TTimeValue(time, valueType), Value(value) {}

    void Assign(const TTimeValue& source) override;
    bool SaveToQBFStream(TQBFStream& stream) const override;
    bool LoadFromQBFStream(TQBFStream& stream) override;
};

/// A value that changes over time, given by keys.
class TTimeToValue : public TObject {
    LUMORA_CLASS(TTimeToValue, TObject)
public:
    /// Whether results are clamped to the curve's bounds. Neither stored nor copied.
    bool Limit = true;
    /// By time, and all of the key class. Whoever changes a key's time calls Sort().
    std::vector<std::unique_ptr<TTimeValue>> Values;

    /// The class that every key has.
    virtual const TClass* KeyClass() const { return TTimeValue::Class(); }
    int Count() const { return int(Values.size()); }
    TTimeValue& Key(int index) const;

    virtual bool SaveToQBFStream(TQBFStream& stream) const;
    /// Appends the stored keys as they come.
    virtual bool LoadFromQBFStream(TQBFStream& stream);
    virtual void Assign(const TTimeToValue& source);

    /// A curve of the same class; Curve is the type that the caller knows it by.
    template <typename Curve = TTimeToValue>
    std::unique_ptr<Curve> Clone() const
    {
        auto copy = ClassType()->Create<Curve>();
        copy->Assign(*this);
        return copy;
    }

    /// Returns the key's index after sorting.
    virtual int AddValue(std::unique_ptr<TTimeValue> key);
    virtual void Sort();

    /// The first key at that time, else the last one before it; -1 outside the keys.
    virtual int GetIndex(int time, TTimeIndexInfo& info) const;
    int GetIndex(int time) const;
    /// The key at GetIndex(), or null.
    TTimeValue* GetValueObject(int time) const;
    /// How far the time is from the nearer neighbour of the key at GetIndex(); -1 when there is none.
    virtual int Distance(int time) const;
    /// 0 for an empty curve.
    virtual int LastTime() const;

protected:
    /// Where a time lies on a curve that has keys.
    struct TPosition {
        int Index;
        /// Strictly between that key and the next; otherwise the key's own value holds.
        bool Between;
    };

    TPosition Locate(int time) const;
};

/// A curve of integers, such as a transparency or volume envelope.
class TTimeToIntegerValue : public TTimeToValue {
    LUMORA_CLASS(TTimeToIntegerValue, TTimeToValue)
public:
    /// Equal bounds clamp nothing. They are not stored.
    int MaxValue = 0;
    int MinValue = 0;

    const TClass* KeyClass() const override { return TTimeIntegerValue::Class(); }
    TTimeIntegerValue& Key(int index) const { return static_cast<TTimeIntegerValue&>(Inherited::Key(index)); }
    /// Returns the new key's index.
    int AddKey(int time, int value, TTimeValueType valueType = tvtSmooth);

    void Assign(const TTimeToValue& source) override;
    virtual int GetValue(int time) const;

private:
    double Interpolate(int index, int time) const;
};

}  // namespace Lumora

namespace Lumora::TimeToValue {

void StartUp();
void ShutDown();

}  // namespace Lumora::TimeToValue

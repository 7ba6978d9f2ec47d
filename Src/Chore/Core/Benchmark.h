#pragma once

#include "Chore/Core/StopWatch.h"

#include <QStringList>

#include <deque>
#include <optional>
#include <vector>

namespace Lumora {

/// How long a step took for work of some size, which is the measurement's key. The kinds below differ only in how
/// they make the key, so all are passed and kept as plain values of this class.
class TBenchmarkValue {
public:
    /// In milliseconds.
    int Duration = 0;

    /// Negative, 0 or positive, by the keys.
    static int Compare(const TBenchmarkValue& a, const TBenchmarkValue& b);

    void Assign(const TBenchmarkValue& source) { *this = source; }
    void SetDuration(int duration) { Duration = duration; }
    /// The key.
    int CreateSingleValue() const { return Value; }
    /// The estimate for this key, on the straight line through two measurements with different keys.
    TBenchmarkValue Calculate(const TBenchmarkValue& a, const TBenchmarkValue& b) const;

protected:
    int Value = 0;
};

class TIntegerBenchmarkValue : public TBenchmarkValue {
public:
    using TBenchmarkValue::Value;

    static TIntegerBenchmarkValue CreateWithValue(int value);
    void SetValue(int value) { Value = value; }
};

/// Keyed by a file's size; -1 for a missing file.
class TFileSizeBenchmarkValue : public TIntegerBenchmarkValue {
public:
    static TFileSizeBenchmarkValue CreateWithValue(const QString& fileName);
    void SetValue(const QString& fileName);
};

/// Keyed by the sum of the files' sizes.
class TFilesSizeBenchmarkValue : public TIntegerBenchmarkValue {
public:
    static TFilesSizeBenchmarkValue CreateWithValue(const QStringList& fileNames);
    void SetValue(const QStringList& fileNames);
};

/// Keyed by a picture's pixel count.
class TPicSizeBenchmarkValue : public TIntegerBenchmarkValue {
public:
    static TPicSizeBenchmarkValue CreateWithValue(int width, int height);
    void SetValue(int width, int height);
};

/// The measurements of one kind of step, by key.
class TBenchmarkValueList {
public:
    explicit TBenchmarkValueList(const QString& name) : m_name(name.toUpper()) {}

    /// In upper case.
    const QString& Name() const { return m_name; }
    auto begin() const { return m_values.begin(); }
    auto end() const { return m_values.end(); }

    /// The measurement with the same key, or null.
    const TBenchmarkValue* FindValue(const TBenchmarkValue& value) const;
    bool ValueExists(const TBenchmarkValue& value) const { return FindValue(value) != nullptr; }
    /// False when it replaced a measurement with the same key.
    bool AddValue(const TBenchmarkValue& value);
    /// The measurement with the same key, else an estimate from the nearest two, if there are two.
    std::optional<TBenchmarkValue> CalcValue(const TBenchmarkValue& value) const;

private:
    /// The index of the first measurement whose key is not smaller.
    std::ptrdiff_t PlaceOf(const TBenchmarkValue& value) const;

    QString m_name;
    std::vector<TBenchmarkValue> m_values;
};

/// What preparation steps take on this machine. Names ignore case.
class TBenchmark {
public:
    void AddBenchmarkValue(const QString& name, const TBenchmarkValue& value);
    /// Null when nothing was measured under that name.
    const TBenchmarkValueList* FindBenchmark(const QString& name) const;
    std::optional<TBenchmarkValue> GetBenchmarkValue(const QString& name, const TBenchmarkValue& value) const;
    int GetDuration(const QString& name, const TBenchmarkValue& value, int fallback) const;
    /// A listing for people to read.
    bool SaveToFile(const QString& fileName) const;

    /// Runs a step and returns its result. When that is true, the time it took is recorded under the value's key.
    template <typename Step>
    bool Measure(const QString& name, TBenchmarkValue value, Step&& step)
    {
        const TStopWatch watch;
        if (!step())
            return false;
        value.Duration = watch.Time();
        AddBenchmarkValue(name, value);
        return true;
    }

private:
    std::deque<TBenchmarkValueList> m_lists;
};

/// The table for the whole program; each player has one of its own. There while the library is started.
TBenchmark& MainBenchmark();

}  // namespace Lumora

namespace Lumora::BenchmarkTable {

void StartUp();
void ShutDown();

}  // namespace Lumora::BenchmarkTable

#include "Chore/Core/Benchmark.h"

#include "MiscUnits/FileTools.h"
#include "Platform/Runtime/FileStream.h"
#include "Platform/Runtime/Text.h"

#include <algorithm>
#include <memory>

namespace Lumora {

namespace {

constinit std::unique_ptr<TBenchmark> MainTable;

template <typename Kind, typename... Arguments>
Kind Keyed(const Arguments&... arguments)
{
    Kind value;
    value.SetValue(arguments...);
    return value;
}

}  // namespace

int TBenchmarkValue::Compare(const TBenchmarkValue& a, const TBenchmarkValue& b)
{
    return Saturate(Int64(a.Value) - b.Value);
}

TBenchmarkValue TBenchmarkValue::Calculate(const TBenchmarkValue& a, const TBenchmarkValue& b) const
{
    const Extended rise = (Extended(Value) - b.Value) * (Extended(b.Duration) - a.Duration);
    TBenchmarkValue estimate = *this;
    estimate.Duration = std::max(0, Round(Quotient(rise, Extended(b.Value) - a.Value) + b.Duration));
    return estimate;
}

TIntegerBenchmarkValue TIntegerBenchmarkValue::CreateWithValue(int value)
{
    return Keyed<TIntegerBenchmarkValue>(value);
}

TFileSizeBenchmarkValue TFileSizeBenchmarkValue::CreateWithValue(const QString& fileName)
{
    return Keyed<TFileSizeBenchmarkValue>(fileName);
}

void TFileSizeBenchmarkValue::SetValue(const QString& fileName)
{
    Value = int(Tools::FilenameFileSize(fileName));
}

TFilesSizeBenchmarkValue TFilesSizeBenchmarkValue::CreateWithValue(const QStringList& fileNames)
{
    return Keyed<TFilesSizeBenchmarkValue>(fileNames);
}

void TFilesSizeBenchmarkValue::SetValue(const QStringList& fileNames)
{
    Value = int(Tools::FileNamesFileSize(fileNames));
}

TPicSizeBenchmarkValue TPicSizeBenchmarkValue::CreateWithValue(int width, int height)
{
    return Keyed<TPicSizeBenchmarkValue>(width, height);
}

void TPicSizeBenchmarkValue::SetValue(int width, int height)
{
    Value = Saturate(Int64(width) * height);
}

std::ptrdiff_t TBenchmarkValueList::PlaceOf(const TBenchmarkValue& value) const
{
    return std::ranges::lower_bound(m_values, value.CreateSingleValue(), {}, &TBenchmarkValue::CreateSingleValue)
           - m_values.begin();
}

const TBenchmarkValue* TBenchmarkValueList::FindValue(const TBenchmarkValue& value) const
{
    const auto place = PlaceOf(value);
    const bool found = place < std::ssize(m_values) && TBenchmarkValue::Compare(m_values[place], value) == 0;
    return found ? &m_values[place] : nullptr;
}

bool TBenchmarkValueList::AddValue(const TBenchmarkValue& value)
{
    if (ValueExists(value)) {
        m_values[PlaceOf(value)] = value;
        return false;
    }
    m_values.insert(m_values.begin() + PlaceOf(value), value);
    return true;
}

std::optional<TBenchmarkValue> TBenchmarkValueList::CalcValue(const TBenchmarkValue& value) const
{
    if (const TBenchmarkValue* measured = FindValue(value))
        return *measured;
    if (m_values.size() < 2)
        return std::nullopt;
    const auto upper = std::clamp<std::ptrdiff_t>(PlaceOf(value), 1, std::ssize(m_values) - 1);
    return value.Calculate(m_values[upper - 1], m_values[upper]);
}

void TBenchmark::AddBenchmarkValue(const QString& name, const TBenchmarkValue& value)
{
    const auto list = std::ranges::find(m_lists, name.toUpper(), &TBenchmarkValueList::Name);
    (list == m_lists.end() ? m_lists.emplace_back(name) : *list).AddValue(value);
}

const TBenchmarkValueList* TBenchmark::FindBenchmark(const QString& name) const
{
    const auto list = std::ranges::find(m_lists, name.toUpper(), &TBenchmarkValueList::Name);
    return list == m_lists.end() ? nullptr : &*list;
}

std::optional<TBenchmarkValue> TBenchmark::GetBenchmarkValue(const QString& name, const TBenchmarkValue& value) const
{
    const TBenchmarkValueList* list = FindBenchmark(name);
    return list ? list->CalcValue(value) : std::nullopt;
}

int TBenchmark::GetDuration(const QString& name, const TBenchmarkValue& value, int fallback) const
{
    const auto estimate = GetBenchmarkValue(name, value);
    return estimate ? estimate->Duration : fallback;
}

bool TBenchmark::SaveToFile(const QString& fileName) const
{
    QString text;
    for (const TBenchmarkValueList& list : m_lists) {
        text += "--> " + list.Name() + "\r\n";
        for (const TBenchmarkValue& value : list)
            text += QString("%1: %2 ms\r\n").arg(value.CreateSingleValue()).arg(value.Duration);
    }
    return Succeeds([&] { WriteFileBytes(fileName, EncodeText(text)); });
}

TBenchmark& MainBenchmark()
{
    Assert(MainTable != nullptr, "The library is not started");
    return *MainTable;
}

void BenchmarkTable::StartUp()
{
    MainTable = std::make_unique<TBenchmark>();
}

void BenchmarkTable::ShutDown()
{
    MainTable.reset();
}

}  // namespace Lumora

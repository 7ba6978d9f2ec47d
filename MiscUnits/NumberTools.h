#pragma once

#include "Platform/Runtime/Numbers.h"

#include <algorithm>
#include <vector>

namespace Lumora {

/// A vector of numbers whose named operations check their index.
template <typename Number>
class TNumberList : public std::vector<Number> {
public:
    using std::vector<Number>::vector;

    int Count() const { return int(this->size()); }

    /// Returns the new item's index.
    int Add(Number value)
    {
        this->push_back(value);
        return Count() - 1;
    }

    void Insert(int index, Number value)
    {
        CheckIndex(index, Count() + 1);
        this->insert(this->begin() + index, value);
    }

    void Delete(int index)
    {
        CheckIndex(index, Count());
        this->erase(this->begin() + index);
    }

    Number GetListItem(int index) const
    {
        CheckIndex(index, Count());
        return (*this)[index];
    }

    void SetListItem(int index, Number value)
    {
        CheckIndex(index, Count());
        (*this)[index] = value;
    }

    /// -1 when there is no such item.
    int IndexOf(Number value) const
    {
        const auto found = std::ranges::find(*this, value);
        return found != this->end() ? int(found - this->begin()) : -1;
    }

    void Clear() { this->clear(); }
    /// Ascending.
    void Sort() { std::ranges::stable_sort(*this); }
};

class TIntegerList : public TNumberList<int> {
public:
    using TNumberList::TNumberList;

    void Assign(const TIntegerList& source) { *this = source; }
    TIntegerList Clone() const { return *this; }
    /// Toward zero; 0 for an empty list.
    int Average() const;
};

using TExtendedList = TNumberList<Extended>;

}  // namespace Lumora

namespace Lumora::Tools {

/// @name Ascending order: -1, 0 or 1
/// @{
int IntegerSortProc(int a, int b);
int ExtendedSortProc(Extended a, Extended b);
/// @}

/// The ceiling.
int RoundUp(Extended value);
float DegreeToRad(float degrees);
float RadToDegree(float radians);

}  // namespace Lumora::Tools

#pragma once

#include "Platform/Graphics/Font.h"
#include "Platform/Runtime/Class.h"
#include "Platform/Widgets/MessageBoxes.h"

#include <span>

class QWidget;

/// @file
/// A small toolkit offered to hosts, for the main thread.

namespace Lumora {

class EKUtilsError : public Exception {
public:
    using Exception::Exception;
};

using TKProgressEvent = std::function<void(TObject* sender, int position, int maxValue, bool& stop)>;
using TKSimpleProgressEvent = std::function<void(TObject* sender, int position, int maxValue)>;

/// An amount with four exact decimals.
struct Currency {
    static constexpr Int64 Scale = 10'000;

    /// The amount times Scale.
    Int64 Units = 0;

    static Currency FromFloat(Extended amount) { return {Round<Int64>(amount * Scale)}; }
    auto operator<=>(const Currency&) const = default;
};

/// A stack of up to 20 integers; going beyond either end throws EKUtilsError.
class TKIntStack {
public:
    int Count() const { return m_count; }
    bool GetEmpty() const { return m_count == 0; }
    void Push(int value);
    int Pop();
    /// The entry that many places below the top. Throws EListError.
    int GetValue(int index) const;

private:
    std::array<int, 20> m_items{};
    int m_count = 0;
};

/// A fixed number of amounts, all 0 at first. A wrong index throws EListError.
class TKCurrencyArray {
public:
    explicit TKCurrencyArray(int count) : m_items(std::max(count, 0)) {}

    int Count() const { return int(m_items.size()); }
    Currency GetItem(int index) const;
    void SetItem(int index, Currency value);
    /// Sets every item.
    void ResetBy(Currency value) { std::ranges::fill(m_items, value); }

private:
    std::vector<Currency> m_items;
};

/// An owning list that tells of its changes, its destruction included. A wrong index throws EListError.
class TKObjectList : public TObject {
    LUMORA_CLASS(TKObjectList, TObject)
public:
    TNotifyEvent OnChange;
    /// Follows OnChange when no entry is left.
    TNotifyEvent OnListEmpty;

    ~TKObjectList() override;

    int Count() const { return int(m_items.size()); }
    TObject* GetItem(int index) const;
    /// Silently; returns the object that was there.
    [[nodiscard]] std::unique_ptr<TObject> SetItem(int index, std::unique_ptr<TObject> item);

    /// Returns the index.
    int Add(std::unique_ptr<TObject> item);
    void Insert(int index, std::unique_ptr<TObject> item);
    /// Removes the entry and hands its object back.
    [[nodiscard]] std::unique_ptr<TObject> Delete(int index);
    /// Removes the entry and frees its object.
    virtual void Erase(int index);
    virtual void Clear();
    /// Silently frees the objects and leaves their entries null.
    virtual void FreeAll();

protected:
    virtual void Changed();
    virtual void ListEmpty();

private:
    std::vector<std::unique_ptr<TObject>> m_items;
};

}  // namespace Lumora

namespace Lumora::KUtils {

/// A question; the answer is mrYes or mrNo.
TModalResult Ask(const QString& message);
/// With "No" as the default.
TModalResult AskNo(const QString& message);

/// @name A line of text that floats above all windows
/// @{

/// In a new window at the screen's centre.
void ShowInfo(const QString& message);
/// In the present window, if there is one.
void UpdateInfo(const QString& message);
void HideInfo();
bool InfoIsShowing();
/// @}

/// @name Rounding amounts; halves go to even, and a step of 0 throws EZeroDivide
/// @{

/// To two decimals.
Currency CRound(Currency value);
/// To the nearest multiple.
Currency RoundTo(Currency value, int step);
/// To the next multiple toward zero.
Currency RoundToL(Currency value, int step);
/// One step more than RoundToL.
Currency RoundToM(Currency value, int step);
/// @}

/// Bits 0 to 3: bold, italic, underlined, struck out.
TFontStyles IntToFontStyle(int value);
int FontStyleToInt(TFontStyles style);

/// Deletes one of the user's keys with all below it.
void DelRegKey(const QString& key);
/// Sets the control's bounds from the value "left,top,width,height", if there is one. Throws EConvertError.
void LoadControlPosReg(QWidget& control, const QString& key, const QString& name);
void SaveControlPosReg(const QWidget& control, const QString& key, const QString& name);

/// Starts a program without a command shell, or opens any other file. While it waits, events are handled.
bool RunProgram(const QString& fileName, const QString& parameters, const QString& folder, bool wait);
/// The full name of the library's own file.
QString DHGetFileName();

/// Any item but the excluded one; null when there is none. Seeds the random generator anew.
void* GetRandomItem(std::span<void* const> list, const void* exclude);

/// Lines to items between commas, quoted where needed.
QString StringToComma(const QString& text);
/// The reverse. Items that no comma separates are joined.
QString CommaToString(const QString& text);

/// The larger one.
int MaxInt(int a, int b);
/// The smaller one.
int MinInt(int a, int b);

}  // namespace Lumora::KUtils

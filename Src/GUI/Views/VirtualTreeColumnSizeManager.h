#pragma once

#include "Platform/Runtime/Class.h"
#include "Platform/Runtime/Numbers.h"

#include <QObject>

#include <vector>

namespace Lumora {

class TQBFStreamWinTypes;
class TStream;
class TVirtualStringTree;

enum TColumnSizeMode : Byte {
    csmFixed,
    csmProportional,
    /// Takes the width that the other columns leave.
    csmAutoSize
};

/// The rule for the width of one column.
struct TColumnSizeItem {
    /// Pixels for csmFixed, otherwise a share of the tree's client width.
    double Size = 0.25;
    int MinWidth = 10;
    /// Only stored.
    int Reserved = 0;
    TColumnSizeMode Mode = csmProportional;

    bool SaveToQBFStream(TQBFStreamWinTypes& stream) const;
    bool LoadFromQBFStream(TQBFStreamWinTypes& stream);
};

/// The rules in the order of the columns' indexes.
struct TColumnSizeList {
    std::vector<TColumnSizeItem> Items;

    bool SaveToQBFStream(TQBFStreamWinTypes& stream) const;
    /// After a failure it holds the rules that were read whole.
    bool LoadFromQBFStream(TQBFStreamWinTypes& stream);
};

/// Sizes a tree's columns by a rule for each whenever the tree is resized, and learns from the user's resizing.
/// While there are more or fewer rules than columns, it does neither.
class TVirtualTreeColumnSizeManager : public QObject, public TObject {
    LUMORA_CLASS(TVirtualTreeColumnSizeManager, TObject)
public:
    /// @name In place of the tree's own events, which the manager takes over
    /// @{
    TNotifyEvent OnVirtualTreeResize;
    std::function<void(int column)> OnColumnResize;
    /// @}

    TColumnSizeList Rules;

    explicit TVirtualTreeColumnSizeManager(QObject* owner = nullptr);
    ~TVirtualTreeColumnSizeManager() override;

    TVirtualStringTree* VirtualTree() const;
    /// Starts with the rules of GetColumnSize.
    void SetVirtualTree(TVirtualStringTree* tree);

    /// Makes rules that keep the present proportions, with csmAutoSize for the tree's auto-size column.
    virtual void GetColumnSize();
    /// Makes rules that keep the present widths, except for that one column.
    void FixAllColumnsBut(int autoSizeColumn);
    /// Takes the present widths into the rules; that of an auto-size column becomes its least width.
    virtual void UpdateColumnSize();
    virtual void ApplyColumnSize();
    bool RulesFitColumns() const;

    /// @name The rules; loading does not apply them
    /// @{
    virtual bool SaveToQBFStream(TQBFStreamWinTypes& stream) const { return Rules.SaveToQBFStream(stream); }
    virtual bool LoadFromQBFStream(TQBFStreamWinTypes& stream) { return Rules.LoadFromQBFStream(stream); }
    virtual bool SaveToStream(TStream& stream) const;
    virtual bool LoadFromStream(TStream& stream);
    /// @}

    /// @name The rules as the sub-chunk that a view appends to its record
    /// @{
    bool SaveToSubChunk(TQBFStreamWinTypes& stream) const;
    /// Calls fallBack when the stored rules are damaged or do not fit the columns.
    bool LoadFromSubChunk(TQBFStreamWinTypes& stream, const std::function<void()>& fallBack);
    /// @}

protected:
    virtual void DoTreeResize(TObject* sender);
    virtual void DoColumnResize(int column);

    void customEvent(QEvent* event) override;

private:
    void TakeShare(int column);

    TGuardedPtr<TVirtualStringTree> m_tree;
    bool m_applying = false;
};

}  // namespace Lumora

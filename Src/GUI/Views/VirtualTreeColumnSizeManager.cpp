#include "GUI/Views/VirtualTreeColumnSizeManager.h"

#include "Chore/Core/QBFStreamWinTypes.h"
#include "Platform/Widgets/VirtualStringTree.h"
#include "Platform/Widgets/WindowMessages.h"

#include <QScopedValueRollback>

namespace Lumora {

namespace {

constexpr Cardinal CMApplyColumnSize = WM_USER + 1;

}  // namespace

bool TColumnSizeItem::SaveToQBFStream(TQBFStreamWinTypes& stream) const
{
    return Succeeds([&] {
        stream.WriteDouble(Size);
        stream.WriteInteger(MinWidth);
        stream.WriteInteger(Reserved);
        stream.WriteEnum(Mode);
    });
}

bool TColumnSizeItem::LoadFromQBFStream(TQBFStreamWinTypes& stream)
{
    return Succeeds([&] {
        const TColumnSizeItem read{stream.ReadDouble(), stream.ReadInteger(), stream.ReadInteger(),
                                   TColumnSizeMode(stream.ReadByte())};
        if (!std::isfinite(read.Size) || read.Mode > csmAutoSize)
            return false;
        *this = read;
        return true;
    });
}

bool TColumnSizeList::SaveToQBFStream(TQBFStreamWinTypes& stream) const
{
    return Succeeds([&] { stream.WriteInteger(int(Items.size())); })
           && std::ranges::all_of(Items, [&](const TColumnSizeItem& item) { return item.SaveToQBFStream(stream); });
}

bool TColumnSizeList::LoadFromQBFStream(TQBFStreamWinTypes& stream)
{
    Items.clear();
    return Succeeds([&] {
        for (int remaining = stream.ReadCount(1); remaining > 0; --remaining) {
            TColumnSizeItem item;
            if (!item.LoadFromQBFStream(stream))
                return false;
            Items.push_back(item);
        }
        return true;
    });
}

TVirtualTreeColumnSizeManager::TVirtualTreeColumnSizeManager(QObject* owner) : QObject(owner) {}

TVirtualTreeColumnSizeManager::~TVirtualTreeColumnSizeManager()
{
    SetVirtualTree(nullptr);
}

TVirtualStringTree* TVirtualTreeColumnSizeManager::VirtualTree() const
{
    return m_tree;
}

void TVirtualTreeColumnSizeManager::SetVirtualTree(TVirtualStringTree* tree)
{
    if (m_tree) {
        m_tree->OnResize = nullptr;
        m_tree->OnColumnResize = nullptr;
    }
    m_tree = tree;
    if (!tree)
        return;
    tree->OnResize = [this](TObject* sender) { DoTreeResize(sender); };
    tree->OnColumnResize = [this](int column) { DoColumnResize(column); };
    GetColumnSize();
}

bool TVirtualTreeColumnSizeManager::RulesFitColumns() const
{
    return m_tree && std::ssize(Rules.Items) == m_tree->ColumnCount();
}

void TVirtualTreeColumnSizeManager::TakeShare(int column)
{
    if (const int clientWidth = m_tree->ClientWidth(); clientWidth > 0)
        Rules.Items[column].Size = double(m_tree->columnWidth(column)) / clientWidth;
}

void TVirtualTreeColumnSizeManager::GetColumnSize()
{
    Rules.Items.clear();
    for (int i = 0; m_tree && i < m_tree->ColumnCount(); ++i) {
        Rules.Items.push_back({.MinWidth = m_tree->Columns()[i].MinWidth,
                               .Mode = i == m_tree->AutoSizeIndex ? csmAutoSize : csmProportional});
        TakeShare(i);
    }
}

void TVirtualTreeColumnSizeManager::FixAllColumnsBut(int autoSizeColumn)
{
    GetColumnSize();
    for (int i = 0; i < std::ssize(Rules.Items); ++i) {
        TColumnSizeItem& rule = Rules.Items[i];
        rule.Mode = i == autoSizeColumn ? csmAutoSize : csmFixed;
        if (rule.Mode == csmFixed)
            rule.Size = m_tree->columnWidth(i);
    }
}

void TVirtualTreeColumnSizeManager::UpdateColumnSize()
{
    for (int i = 0; RulesFitColumns() && i < m_tree->ColumnCount(); ++i) {
        TColumnSizeItem& rule = Rules.Items[i];
        if (m_tree->columnWidth(i) == 0)  // hidden, and to come back as wide as it was
            continue;
        if (rule.Mode == csmFixed)
            rule.Size = m_tree->columnWidth(i);
        else
            TakeShare(i);
        if (rule.Mode == csmAutoSize)
            rule.MinWidth = m_tree->columnWidth(i);
    }
}

void TVirtualTreeColumnSizeManager::ApplyColumnSize()
{
    if (m_applying || !RulesFitColumns() || m_tree->ClientWidth() <= 0)
        return;
    const QScopedValueRollback applying(m_applying, true);
    const int clientWidth = m_tree->ClientWidth();
    int autoColumn = -1;
    int taken = 0;
    for (int i = 0; i < m_tree->ColumnCount(); ++i) {
        const TColumnSizeItem& rule = Rules.Items[i];
        if (m_tree->isColumnHidden(i))
            continue;
        if (rule.Mode == csmAutoSize) {
            autoColumn = i;
            continue;
        }
        const double width = rule.Mode == csmFixed ? rule.Size : clientWidth * rule.Size;
        m_tree->SetColumnWidth(i, std::max(rule.MinWidth, Trunc(width)));
        taken += m_tree->columnWidth(i);
    }
    if (autoColumn >= 0)
        m_tree->SetColumnWidth(autoColumn, std::max(Rules.Items[autoColumn].MinWidth, clientWidth - taken));
}

void TVirtualTreeColumnSizeManager::DoTreeResize(TObject* sender)
{
    if (!m_applying)
        PostMessage(this, CMApplyColumnSize);
    if (OnVirtualTreeResize)
        OnVirtualTreeResize(sender);
}

void TVirtualTreeColumnSizeManager::DoColumnResize(int column)
{
    if (!m_applying)
        UpdateColumnSize();
    if (OnColumnResize)
        OnColumnResize(column);
}

void TVirtualTreeColumnSizeManager::customEvent(QEvent* event)
{
    if (const TWindowMessage* message = TWindowMessage::From(event); message && message->Msg == CMApplyColumnSize) {
        RemovePostedMessages(this, CMApplyColumnSize, CMApplyColumnSize);
        CatchAndReport([this] { ApplyColumnSize(); });
    }
}

bool TVirtualTreeColumnSizeManager::SaveToStream(TStream& stream) const
{
    TQBFStreamWinTypes data(stream, ssSimpleStream);
    return SaveToQBFStream(data);
}

bool TVirtualTreeColumnSizeManager::LoadFromStream(TStream& stream)
{
    TQBFStreamWinTypes data(stream, ssSimpleStream);
    return LoadFromQBFStream(data);
}

bool TVirtualTreeColumnSizeManager::SaveToSubChunk(TQBFStreamWinTypes& stream) const
{
    return Succeeds([&] { return stream.WriteSubChunk([&] { return SaveToQBFStream(stream); }); });
}

bool TVirtualTreeColumnSizeManager::LoadFromSubChunk(TQBFStreamWinTypes& stream, const std::function<void()>& fallBack)
{
    const bool read = Succeeds([&] { return stream.ReadSubChunk([&] { return LoadFromQBFStream(stream); }); });
    if (!read || !RulesFitColumns())
        fallBack();
    return read;
}

}  // namespace Lumora

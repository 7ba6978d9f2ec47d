/*
 * Writes the zone tree to a stream as a flat list of records in depth-first order and builds it up
 * again from such a list. Each record carries its level, so the nesting needs no closing marks,
 * just one mark at the end of the list. Loading reads and checks the whole list before it docks
 * the hidden controls and inserts zones, so a damaged record fails before any zone is made from
 * it. The new tree is first laid out in the rectangle it had when saved and then resized to the
 * present site.
 */
#include "Chore/Core/QBFStream.h"
#include "GUI/Docking/ZoneTree.h"
#include "Platform/Runtime/Text.h"

#include <algorithm>
#include <span>

namespace Lumora {

namespace {

// Cannot be taken for a level, since levels start at 0.
constexpr int EndMark = -1;
// Far beyond what a screen can hold; they keep damaged data from overflowing sums or the stack.
constexpr int MaxExtent = 1 << 20;
constexpr int MaxLevel = 256;

// One zone as stored. An empty name marks the root or another container, a name marks a leaf with
// a control.
struct TZoneRecord {
    int Level;
    TDockOrientation Orientation;
    int ZoneLimit;
    QString Name;
    double ProportionalWidth;
    double ProportionalHeight;
    int Size;
};

/// Unlike ReadString, it takes an impossible length for a read error.
QString ReadName(TQBFStream& stream)
{
    return DecodeText(stream.Stream().ReadBytes(stream.ReadInteger()));
}

void WriteZone(TQBFStream& stream, const TDockZone& zone, int level)
{
    stream.WriteInteger(level);
    stream.WriteEnum(zone.Orientation);
    stream.WriteInteger(zone.ZoneLimit);
    stream.WriteString(zone.GetControlName());
    stream.WriteDouble(zone.ProportionalWidth);
    stream.WriteDouble(zone.ProportionalHeight);
    stream.WriteInteger(zone.Size);
    for (const TDockZone* child : zone.Children())
        WriteZone(stream, *child, level + 1);
}

void Require(bool condition)
{
    if (!condition)
        throw EReadError();
}

// Clamps instead of refusing: with the default bound a stored -5 becomes 0. For Size the bound is
// NoSize, so that this marker survives.
int ReadExtent(TQBFStream& stream, int least = 0)
{
    return std::clamp(stream.ReadInteger(), least, MaxExtent);
}

double ReadProportion(TQBFStream& stream)
{
    const double share = stream.ReadDouble();
    // NaN fails the comparisons and so becomes NoProportion, just as a negative share does.
    return share >= 0 && share <= MaxExtent ? share : TDockZone::NoProportion;
}

std::vector<TZoneRecord> ReadZoneRecords(TQBFStream& stream)
{
    std::vector<TZoneRecord> records;
    std::vector<TDockOrientation> outer;  // of the zones that the next record can lie in
    for (int level = stream.ReadInteger(); level != EndMark; level = stream.ReadInteger()) {
        const Byte orientation = stream.ReadByte();
        // Braces evaluate their items from left to right, so the reads happen in the order of the
        // members, which must stay the order of the writes in WriteZone.
        const TZoneRecord record{level,
                                 TDockOrientation(orientation),
                                 ReadExtent(stream),
                                 ReadName(stream),
                                 ReadProportion(stream),
                                 ReadProportion(stream),
                                 ReadExtent(stream, TDockZone::NoSize)};
        Require(orientation <= doVertical);
        if (records.empty()) {
            Require(level == 0 && record.Name.isEmpty());
        } else {
            // After a container at level 1, `outer` has two entries, so the next record may be at
            // level 1 or 2. After a named zone at level 1 it has one, so a record at level 2 would
            // have no parent. Refusing 0 keeps the root single.
            Require(level > 0 && level <= std::min(int(outer.size()), MaxLevel));
            // Only a root with a single child does without an orientation.
            Require(outer[level - 1] != doNoOrient || (level == 1 && records.size() == 1));
        }
        outer.resize(level);
        if (record.Name.isEmpty())
            outer.push_back(record.Orientation);
        records.push_back(record);
    }
    Require(!records.empty());
    return records;
}

void Apply(const TZoneRecord& record, TDockZone& zone)
{
    zone.Orientation = record.Name.isEmpty() ? record.Orientation : doNoOrient;
    zone.ZoneLimit = record.ZoneLimit;
    zone.ProportionalWidth = record.ProportionalWidth;
    zone.ProportionalHeight = record.ProportionalHeight;
    zone.Size = record.Size;
}

}  // namespace

void TZoneTree::SaveToStream(TStream& target) const
{
    TQBFStream stream(target, ssNoStream);
    stream.WriteInteger(TreeVersion);
    const QStringList hidden = m_site.HiddenClientNames();
    stream.WriteInteger(int(hidden.size()));
    for (const QString& name : hidden)
        stream.WriteString(name);
    stream.WriteInteger(RootExtent());
    WriteZone(stream, *m_root, 0);
    stream.WriteInteger(EndMark);
}

void TZoneTree::LoadFromStream(TStream& source)
{
    // Comes before the first read, so that an error at any later read leaves the tree empty.
    Clear();
    TQBFStream stream(source, ssNoStream);
    stream.ReadInteger();  // the version
    QStringList hidden;
    for (int count = stream.ReadInteger(); count > 0; --count)
        hidden << ReadName(stream);
    const int rootExtent = ReadExtent(stream);
    const std::vector<TZoneRecord> records = ReadZoneRecords(stream);

    BeginUpdate();
    try {
        for (const QString& name : hidden) {
            if (IDockClient* control = name.isEmpty() ? nullptr : m_site.FindControl(name))
                m_site.DockControl(*control, true);
        }
        Apply(records.front(), *m_root);
        std::vector<TDockZone*> outer{m_root.get()};
        for (const TZoneRecord& record : std::span(records).subspan(1)) {
            // Cuts the path back to this zone's ancestors, which makes the last entry its parent.
            // The level checks in ReadZoneRecords ensure that this only shortens the path;
            // lengthening it would append null pointers.
            outer.resize(record.Level);
            TDockZone& zone = outer.back()->InsertChild(std::make_unique<TDockZone>(*this));
            Apply(record, zone);
            if (record.Name.isEmpty())
                outer.push_back(&zone);
            else if (!zone.SetControlName(record.Name))
                PruneZone(zone);
        }
    } catch (...) {
        // Must precede EndUpdate, so that the update does not end on a half-built tree.
        Clear();
        EndUpdate();
        throw;
    }

    // Shares that are missing or have to be taken anew refer to the size at the time of saving.
    const TZoneRecord& root = records.front();
    // With ZoneLimit 300 and extent 200, a horizontal root gets 300 by 200, any other 200 by 300.
    SetArea(root.Orientation == doHorizontal ? TRect{0, 0, root.ZoneLimit, rootExtent}
                                             : TRect{0, 0, rootExtent, root.ZoneLimit});
    m_root->FitChildren();
    CollapseAll(*m_root);
    ForEachAt(nullptr, [](TDockZone& zone) {
        zone.GetProportionalWidth();
        zone.GetProportionalHeight();
    });
    Resize();
    EndUpdate();
}

}  // namespace Lumora

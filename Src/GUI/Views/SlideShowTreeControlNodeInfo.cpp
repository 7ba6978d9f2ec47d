/*
 * Writes and reads the expanded state of dragged objects as a count, followed by a flag and an
 * object reference for each item. The data format class wraps such a list in a payload, written by
 * SetNodeInfo and read back by GetNodeInfo. Each LoadFromStream must read the same types in the
 * same order as its SaveToStream writes them, or everything after the difference is misread.
 */
#include "GUI/Views/SlideShowTreeControlNodeInfo.h"

#include "Chore/Core/QBFStreamWinTypes.h"
#include "Chore/Document/SlideShowClipboard.h"

namespace Lumora {

using namespace SlideShowClipboard;

void TSlideShowTreeControlNodeInfo::SaveToStream(TQBFStreamWinTypes& stream) const
{
    stream.WriteBool(Expanded);
    stream.WriteCardinal(ReferenceTo(SlideShowObject));
}

void TSlideShowTreeControlNodeInfo::LoadFromStream(TQBFStreamWinTypes& stream)
{
    Expanded = stream.ReadBool();
    // The cast also gives null for a reference to an object of another type, so users of the item
    // must test the pointer.
    SlideShowObject = dynamic_cast<TSlideShowObject*>(ResolveReference(stream.ReadCardinal()));
}

void TSlideShowTreeControlNodeInfoList::SaveToStream(TQBFStreamWinTypes& stream) const
{
    stream.WriteInteger(int(Items.size()));
    for (const TSlideShowTreeControlNodeInfo& item : Items)
        item.SaveToStream(stream);
}

void TSlideShowTreeControlNodeInfoList::LoadFromStream(TQBFStreamWinTypes& stream)
{
    // Loading replaces the items; a count of zero or less leaves the list empty.
    Items.clear();
    // One by one, so that a wrong count runs into the end of the data and not out of memory.
    for (int count = stream.ReadInteger(); count > 0; --count)
        Items.emplace_back().LoadFromStream(stream);
}

TSlideShowTreeControlNodeInfoDataFormat::TSlideShowTreeControlNodeInfoDataFormat()
    : TCustomStreamDataFormat(CF_TreeControlNodeInfoFormatName, CF_TreeControlNodeInfo)
{
}

void TSlideShowTreeControlNodeInfoDataFormat::SetNodeInfo(const TSlideShowTreeControlNodeInfoList& list)
{
    WritePayload([&](TQBFStreamWinTypes& stream) {
        list.SaveToStream(stream);
        return true;
    });
}

std::optional<TSlideShowTreeControlNodeInfoList> TSlideShowTreeControlNodeInfoDataFormat::GetNodeInfo() const
{
    const auto stream = GetQBFStream();
    if (!stream)
        return std::nullopt;
    TSlideShowTreeControlNodeInfoList list;
    list.LoadFromStream(*stream);
    return list;
}

}  // namespace Lumora

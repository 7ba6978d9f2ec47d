/*
 * Stores a path as its count followed by each index, and reads it back in the same order.
 */
#include "Chore/Document/Path.h"

#include "Chore/Core/QBFStream.h"

namespace Lumora {

bool TPath::SaveToQBFStream(TQBFStream& stream) const
{
    return Succeeds([&] {
        stream.WriteInteger(Count());
        for (const int index : *this)
            stream.WriteInteger(index);
    });
}

bool TPath::LoadFromQBFStream(TQBFStream& stream)
{
    // A failed read leaves the indices read so far, not the old path.
    clear();
    return Succeeds([&] {
        for (int count = stream.ReadCount(sizeof(int)); count > 0; --count)
            push_back(stream.ReadInteger());
    });
}

}  // namespace Lumora

#pragma once

#include "MiscUnits/NumberTools.h"

namespace Lumora {

class TQBFStream;

/// A position in the object tree: the index in each list, from the root list down.
class TPath : public TIntegerList {
public:
    using TIntegerList::TIntegerList;

    TPath Clone() const { return *this; }

    bool SaveToQBFStream(TQBFStream& stream) const;
    bool LoadFromQBFStream(TQBFStream& stream);
};

}  // namespace Lumora

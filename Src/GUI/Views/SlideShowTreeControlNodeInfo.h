#pragma once

#include "Chore/Document/SlideShowDataFormats.h"

#include <optional>
#include <vector>

namespace Lumora {

/// Travels with dragged objects, so that a drop within the program can restore which of them were expanded.
struct TSlideShowTreeControlNodeInfo {
    bool Expanded = false;
    /// Null after loading when the reference names no live object of this program.
    TGuardedPtr<TSlideShowObject> SlideShowObject;

    void SaveToStream(TQBFStreamWinTypes& stream) const;
    void LoadFromStream(TQBFStreamWinTypes& stream);
};

struct TSlideShowTreeControlNodeInfoList {
    std::vector<TSlideShowTreeControlNodeInfo> Items;

    void SaveToStream(TQBFStreamWinTypes& stream) const;
    void LoadFromStream(TQBFStreamWinTypes& stream);
};

class TSlideShowTreeControlNodeInfoDataFormat : public TCustomStreamDataFormat {
public:
    TSlideShowTreeControlNodeInfoDataFormat();

    void SetNodeInfo(const TSlideShowTreeControlNodeInfoList& list);
    /// Nothing for an empty payload.
    std::optional<TSlideShowTreeControlNodeInfoList> GetNodeInfo() const;
};

using TSlideShowTreeControlNodeInfoClipboardFormat = TSlideShowTreeControlNodeInfoDataFormat;

}  // namespace Lumora

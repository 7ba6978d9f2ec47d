#pragma once

#include "Platform/Runtime/Numbers.h"

#include <QStringList>

class QMimeData;

namespace Lumora {

/// The id of the desktop's list of files.
inline constexpr Word CF_HDROP = 15;

/// The id of a MIME format within this process; the same name always gives the same id.
Word RegisterClipboardFormat(const QString& name);

/// One kind of content of the clipboard or of a drag. Both carry a QMimeData, so a receiver can be given one directly.
class TCustomDataFormat {
public:
    virtual ~TCustomDataFormat();

    virtual Word GetClipboardFormat() const = 0;
    virtual bool HasData() const = 0;
    bool NeedsData() const { return !HasData(); }
    virtual void Clear() = 0;

    /// Replaces the content by what the data (which may be null) holds of this kind, and returns HasData().
    virtual bool GetData(const QMimeData* data) = 0;
    /// Adds the content to what the data offers; nothing when there is none.
    virtual void SetData(QMimeData& data) const = 0;
};

/// Files, as every program of the desktop exchanges them. Links to anything but local files are left out.
class TFileDataFormat : public TCustomDataFormat {
public:
    QStringList Files;

    Word GetClipboardFormat() const override { return CF_HDROP; }
    bool HasData() const override { return !Files.isEmpty(); }
    void Clear() override { Files.clear(); }
    bool GetData(const QMimeData* data) override;
    void SetData(QMimeData& data) const override;
};

}  // namespace Lumora

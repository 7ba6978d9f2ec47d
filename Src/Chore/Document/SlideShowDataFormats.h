#pragma once

#include "Chore/Document/SlideShowObjectList.h"
#include "Platform/Widgets/DataFormats.h"

#include <QByteArray>

#include <functional>
#include <memory>

namespace Lumora {

class TToolBoxPreset;

/// A format whose payload is a chunked stream. Readers throw EQBFError or EReadError for a payload that is none.
class TCustomStreamDataFormat : public TCustomDataFormat {
public:
    QByteArray Payload;

    Word GetClipboardFormat() const override { return *m_id; }
    QLatin1String FormatName() const { return m_name; }
    int GetSize() const { return int(Payload.size()); }
    bool HasData() const override { return !Payload.isEmpty(); }
    void Clear() override { Payload.clear(); }
    bool GetData(const QMimeData* data) override;
    void SetData(QMimeData& data) const override;

    /// Takes over the other's payload.
    void Assign(const TCustomStreamDataFormat& source) { Payload = source.Payload; }
    void AssignTo(TCustomStreamDataFormat& dest) const { dest.Assign(*this); }

    /// A reader that stands behind the header; null for an empty payload.
    std::unique_ptr<TQBFStreamWinTypes> GetQBFStream() const;

protected:
    /// The id is the variable that holds it once the format is registered.
    TCustomStreamDataFormat(QLatin1String name, const Word& id) : m_name(name), m_id(&id) {}

    /// Makes the payload of a header and what the writer adds. When that fails it throws, and the payload is empty.
    void WritePayload(const std::function<bool(TQBFStreamWinTypes&)>& writer);

    /// @name A payload of one 32-bit value; an empty one reads as 0
    /// @{
    void WriteValue(Cardinal value);
    Cardinal ReadValue() const;
    /// @}

private:
    QLatin1String m_name;
    const Word* m_id;
};

/// Copies of objects, for any running program.
class TSlideShowObjectDataFormat : public TCustomStreamDataFormat {
public:
    TSlideShowObjectDataFormat();

    void SetObjects(const TSlideShowObjectList& objects);
    /// An owning list outside any document, with what could be read; null for an empty payload.
    std::unique_ptr<TSlideShowObjectList> GetObjects() const;

    void SetSlideShowObject(TSlideShowObject* object) { SetObjects(TSlideShowObjectRefList{object}); }
    void SetSlideShowObjectList(const TSlideShowObjectList& objects) { SetObjects(objects); }
    std::unique_ptr<TSlideShowObjectList> Objects() const { return GetObjects(); }
};

/// The live objects themselves, for this process only.
class TSlideShowObjectRefDataFormat : public TCustomStreamDataFormat {
public:
    TSlideShowObjectRefDataFormat();

    void SetObjects(const TSlideShowObjectList& objects);
    /// Those that still live.
    TSlideShowObjectRefList GetObjects() const;
};

/// Which running program sends the data; see SlideShowClipboard::ApplicationHandle.
class TApplicationHandleDataFormat : public TCustomStreamDataFormat {
public:
    TApplicationHandleDataFormat();

    void SetHandle(Cardinal value) { WriteValue(value); }
    Cardinal GetHandle() const { return ReadValue(); }
};

/// Which document sends the data.
class TSlideShowPointerDataFormat : public TCustomStreamDataFormat {
public:
    TSlideShowPointerDataFormat();

    void SetSlideShow(TSlideShow* slideShow);
    /// Null unless it lives in this process.
    TSlideShow* GetSlideShow() const;
};

class TToolBoxPresetDataFormat : public TCustomStreamDataFormat {
public:
    TToolBoxPresetDataFormat();

    void SetPreset(const TToolBoxPreset& preset);
    /// With what could be read; null for an empty payload.
    std::unique_ptr<TToolBoxPreset> GetPreset() const;
};

/// @name The clipboard and drags carry the same data, so one class serves both
/// @{
using TCustomStreamClipboardFormat = TCustomStreamDataFormat;
using TSlideShowObjectClipboardFormat = TSlideShowObjectDataFormat;
using TSlideShowObjectRefClipboardFormat = TSlideShowObjectRefDataFormat;
using TApplicationHandleClipboardFormat = TApplicationHandleDataFormat;
using TSlideShowPointerClipboardFormat = TSlideShowPointerDataFormat;
using TToolBoxPresetClipboardFormat = TToolBoxPresetDataFormat;
/// @}

/// Whether the data was sent by this document of this running program; a drop then moves in place of copying.
bool ComesFromSlideShow(const QMimeData* data, const TSlideShow* slideShow);

}  // namespace Lumora

/*
 * Packs objects, references, handles and presets into payloads for the clipboard and drags, and
 * unpacks them again. Writers go through WritePayload, which puts a stream header in front;
 * readers get a stream from GetQBFStream that already stands behind it. References and the
 * document pointer travel as tokens, which only the process that issued them can resolve.
 */
#include "Chore/Document/SlideShowDataFormats.h"

#include "Chore/Document/ObjectStream.h"
#include "Chore/Document/SlideShow.h"
#include "Chore/Document/SlideShowClipboard.h"
#include "Chore/Document/ToolBoxPresets.h"

#include <QMimeData>

namespace Lumora {

using namespace SlideShowClipboard;

// The old payload is replaced in any case, so null data or a missing format leaves this object
// empty and returns false.
bool TCustomStreamDataFormat::GetData(const QMimeData* data)
{
    Payload = data ? data->data(m_name) : QByteArray();
    return HasData();
}

void TCustomStreamDataFormat::SetData(QMimeData& data) const
{
    // An empty payload is not offered at all, so receivers do not see a format without content.
    if (HasData())
        data.setData(m_name, Payload);
}

std::unique_ptr<TQBFStreamWinTypes> TCustomStreamDataFormat::GetQBFStream() const
{
    if (!HasData())
        return nullptr;
    // The chunked stream takes ownership of the memory stream, so the caller has a single object
    // to keep.
    return std::make_unique<TQBFStreamWinTypes>(std::make_unique<TMemoryStream>(Payload), ssStreamOpenRead);
}

// The payload is cleared first and assigned last, so an exception at any step leaves it empty. The
// data is taken after Close, so that it includes whatever closing still writes. The memory is
// declared before the stream and therefore outlives it.
void TCustomStreamDataFormat::WritePayload(const std::function<bool(TQBFStreamWinTypes&)>& writer)
{
    Clear();
    TMemoryStream memory;
    TObjectStream stream(memory, ssStreamCreate);
    if (!writer(stream))
        TQBFStream::Error(qbfWriteError);
    stream.Close();
    Payload = memory.Data();
}

void TCustomStreamDataFormat::WriteValue(Cardinal value)
{
    WritePayload([&](TQBFStreamWinTypes& stream) {
        stream.WriteCardinal(value);
        return true;
    });
}

Cardinal TCustomStreamDataFormat::ReadValue() const
{
    // The 0 for an empty payload cannot be mistaken for a real value: ApplicationHandle is never
    // 0, and ReferenceTo gives 0 only for null.
    return HasData() ? GetQBFStream()->ReadCardinal() : 0;
}

TSlideShowObjectDataFormat::TSlideShowObjectDataFormat()
    : TCustomStreamDataFormat(CF_SlideShowObjectListFormatName, CF_SlideShowObjectList)
{
}

void TSlideShowObjectDataFormat::SetObjects(const TSlideShowObjectList& objects)
{
    // Past the chunked stream, whose header counts no chunks in this format.
    WritePayload([&](TQBFStreamWinTypes& stream) { return objects.SaveToStream(stream.Stream()); });
}

std::unique_ptr<TSlideShowObjectList> TSlideShowObjectDataFormat::GetObjects() const
{
    const auto stream = GetQBFStream();
    if (!stream)
        return nullptr;
    auto objects = std::make_unique<TSlideShowObjectList>();
    int chunkCount = 0;
    // With no chunk count to go by, reading runs to the end of the payload. The count that comes
    // back is not used.
    objects->LoadFromStream(stream->Stream(), 0, TSlideShowObjectList::AtEnd, false, false, false, chunkCount, -1);
    return objects;
}

TSlideShowObjectRefDataFormat::TSlideShowObjectRefDataFormat()
    : TCustomStreamDataFormat(CF_SlideShowObjectRefListFormatName, CF_SlideShowObjectRefList)
{
}

void TSlideShowObjectRefDataFormat::SetObjects(const TSlideShowObjectList& objects)
{
    // The number of objects comes first and then one token for each, which is the order GetObjects
    // reads.
    WritePayload([&](TQBFStreamWinTypes& stream) {
        stream.WriteInteger(objects.Count());
        for (TSlideShowObject* object : objects)
            stream.WriteCardinal(ReferenceTo(object));
        return true;
    });
}

TSlideShowObjectRefList TSlideShowObjectRefDataFormat::GetObjects() const
{
    TSlideShowObjectRefList objects;
    const auto stream = GetQBFStream();
    for (int count = stream ? stream->ReadCount(sizeof(Cardinal)) : 0; count > 0; --count) {
        // The token table holds any TObject, documents included, so the cast drops tokens of other
        // kinds along with those that no longer resolve. The result can therefore be shorter than
        // the stored count.
        if (auto* object = dynamic_cast<TSlideShowObject*>(ResolveReference(stream->ReadCardinal())))
            objects.Add(object);
    }
    return objects;
}

TApplicationHandleDataFormat::TApplicationHandleDataFormat()
    : TCustomStreamDataFormat(CF_ApplicationHandleFormatName, CF_ApplicationHandle)
{
}

TSlideShowPointerDataFormat::TSlideShowPointerDataFormat()
    : TCustomStreamDataFormat(CF_SlideShowPointerFormatName, CF_SlideShowPointer)
{
}

void TSlideShowPointerDataFormat::SetSlideShow(TSlideShow* slideShow)
{
    // Null is written as 0, which GetSlideShow reads back as null.
    WriteValue(ReferenceTo(slideShow));
}

TSlideShow* TSlideShowPointerDataFormat::GetSlideShow() const
{
    return dynamic_cast<TSlideShow*>(ResolveReference(ReadValue()));
}

TToolBoxPresetDataFormat::TToolBoxPresetDataFormat()
    : TCustomStreamDataFormat(CF_ToolBoxPresetFormatName, CF_ToolBoxPreset)
{
}

void TToolBoxPresetDataFormat::SetPreset(const TToolBoxPreset& preset)
{
    WritePayload([&](TQBFStreamWinTypes& stream) { return preset.SaveToQBFStream(stream); });
}

std::unique_ptr<TToolBoxPreset> TToolBoxPresetDataFormat::GetPreset() const
{
    const auto stream = GetQBFStream();
    if (!stream)
        return nullptr;
    auto preset = std::make_unique<TToolBoxPreset>();
    // The result is not checked, so a preset that was read only in part is still returned.
    preset->LoadFromQBFStream(*stream);
    return preset;
}

bool ComesFromSlideShow(const QMimeData* data, const TSlideShow* slideShow)
{
    // The handle is compared before the document is resolved, because a token from another process
    // could by chance equal one issued here. A null document is turned away first, or it would
    // match a token that resolves to null. A damaged payload makes the reading throw, which
    // Succeeds turns into false.
    return slideShow && Succeeds([&] {
               TApplicationHandleDataFormat sender;
               TSlideShowPointerDataFormat document;
               return sender.GetData(data) && sender.GetHandle() == ApplicationHandle() && document.GetData(data)
                      && document.GetSlideShow() == slideShow;
           });
}

}  // namespace Lumora

#include "Chore/Document/DummySlideShowObject.h"

#include "Chore/Core/QBFStreamWinTypes.h"
#include "Chore/Core/SlideShowConsts.h"
#include "Platform/Graphics/Bitmap.h"

namespace Lumora {

namespace {

constexpr int LastVersionWithoutText = 0x304;

constexpr TResourceString _sDummyCaption{"Dummy"};
constexpr TResourceString _sDummyDescription{"Objekt, das nichts tut, außer eine bestimmte Zeit aktiv zu sein. Diesem "
                                             "Objekt können aber Ereignisse zugewiesen werden."};

}  // namespace

QString TDummySlideShowObject::Caption() const
{
    return _sDummyCaption;
}

QString TDummySlideShowObject::Description() const
{
    return _sDummyDescription;
}

QString TDummySlideShowObject::Category() const
{
    return SlideShowConsts::_sSlideShowObjectCategoryExtended;
}

std::unique_ptr<TBitmap> TDummySlideShowObject::ObjectGlyphSmall() const
{
    auto glyph = Inherited::ObjectGlyphSmall();
    if (glyph) {
        glyph->Transparent = true;
        glyph->SetTransparentColor(std::nullopt);
    }
    return glyph;
}

QString TDummySlideShowObject::GetPropertyFrameClassName() const
{
    return "TPlayableSlideShowObjectPropertyFrame";
}

int TDummySlideShowObject::Play(TCustomSlideShowPlayer& player, bool last)
{
    Inherited::Play(player, last);
    return GetDuration();
}

bool TDummySlideShowObject::SaveToQBFStream(TQBFStreamWinTypes& stream) const
{
    return Inherited::SaveToQBFStream(stream)
           && Succeeds([&] { stream.WriteSubChunk([&] { stream.WriteString(Text); }); });
}

bool TDummySlideShowObject::LoadFromQBFStream(TQBFStreamWinTypes& stream)
{
    if (!Inherited::LoadFromQBFStream(stream))
        return false;
    return stream.Header.FileFormatVersion <= LastVersionWithoutText
           || Succeeds([&] { stream.ReadSubChunk([&] { Text = stream.ReadString(); }); });
}

void TDummySlideShowObject::DoAssign(const TSlideShowObject& source)
{
    Inherited::DoAssign(source);
    if (const auto* dummy = dynamic_cast<const TDummySlideShowObject*>(&source))
        Text = dummy->Text;
}

}  // namespace Lumora

/*
 * Stores text effects and supplies the base behaviour of a single one. A pair's record is its name
 * and two sub-chunks, blend-in first, each empty or holding a class name and that effect's own
 * data. The TStream overloads wrap the stream and pass on to the TQBFStreamWinTypes overloads,
 * which do the work; the file methods put the same record into a chunk of a marked file.
 * Initialize must come before Play, which takes its bounds from the text given there.
 */
#include "Objects/Text/VectorTextEffect.h"

#include "Chore/Core/QBFStreamWinTypes.h"
#include "MiscUnits/GR32_Tools.h"
#include "Objects/Text/VectorText.h"
#include "Objects/Text/VectorTextEffectPropertyFrame.h"
#include "Platform/Runtime/Files.h"

namespace Lumora {

namespace {

// SaveToFile marks a file with this format and version and LoadFromFile refuses others, so a
// changed value shuts out files saved before.
constexpr int TextEffectFileFormat = 0x506;
constexpr int TextEffectFileFormatVersion = 0x100;
constexpr int TextEffectChunkId = 0x100;

void MarkAsTextEffect(TQBFStream& stream)
{
    stream.SetFormat(TextEffectFileFormat);
    stream.SetFileFormatVersion(TextEffectFileFormatVersion);
}

// The wrapped stream's type selects the effect's other overload, so the call does not come back
// here.
template <typename Effect>
bool SaveHeaderless(const Effect& effect, TStream& target)
{
    return Succeeds([&] {
        TQBFStreamWinTypes stream(target, ssSimpleStream);
        return effect.SaveToStream(stream);
    });
}

template <typename Effect>
bool LoadHeaderless(Effect& effect, TStream& source)
{
    return Succeeds([&] {
        TQBFStreamWinTypes stream(source, ssSimpleStream);
        MarkAsTextEffect(stream);
        return effect.LoadFromStream(stream);
    });
}

bool WriteRole(TQBFStreamWinTypes& stream, const TVectorTextEffect* effect)
{
    return stream.WriteSubChunk([&] {
        // A missing effect writes nothing, and ReadRole takes the empty sub-chunk for null; the
        // sub-chunk itself is still written, to keep the two roles in their places.
        if (effect)
            stream.WriteString(effect->ClassName());
        return !effect || effect->SaveToStream(stream);
    });
}

/// An effect whose record ends early keeps what it could read.
std::unique_ptr<TVectorTextEffect> ReadRole(TQBFStreamWinTypes& stream)
{
    return stream.ReadSubChunk([&] {
        auto effect = stream.SubChunkEnd() ? nullptr : CreateByName<TVectorTextEffect>(stream.ReadString());
        if (effect)
            effect->LoadFromStream(stream);
        return effect;
    });
}

}  // namespace

const TClass* TVectorTextEffect::GetPropertyFrameClassType() const
{
    return TVectorTexteffectPropertyFrame::Class();
}

const TClass* TVectorTextEffect::GetPropertyFrameClass() const
{
    const QString name = GetPropertyFrameClassName();
    return name.isEmpty() ? GetPropertyFrameClassType() : GetClass(name, TObject::Class());
}

void TVectorTextEffect::Initialize(const TRect& frameRect, TVectorText& vectorText)
{
    Rect = frameRect;
    VectorText = &vectorText;
    // Resets the clock, so the same effect can be played again after another Initialize.
    StartTime = NotStarted;
}

TFixedRect TVectorTextEffect::Play(TBitmap32&, TFixed x, TFixed y, int time, bool)
{
    Assert(VectorText, "The text effect is not initialized");
    if (StartTime == NotStarted)
        StartTime = time;
    // The base draws nothing and only moves the text's bounds by (x, y).
    TFixedRect covered = VectorText->Bounds;
    GR32_Tools::OffsetFixedRect(covered, x, y);
    return covered;
}

bool TVectorTextEffect::SaveToStream(TQBFStreamWinTypes& stream) const
{
    return Succeeds([&] { stream.WriteInteger(Duration); });
}

bool TVectorTextEffect::SaveToStream(TStream& stream) const
{
    return SaveHeaderless(*this, stream);
}

bool TVectorTextEffect::LoadFromStream(TQBFStreamWinTypes& stream)
{
    return Succeeds([&] {
        // A record without data keeps the present duration.
        if (!stream.SubChunkEnd())
            Duration = stream.ReadInteger();
    });
}

bool TVectorTextEffect::LoadFromStream(TStream& stream)
{
    return LoadHeaderless(*this, stream);
}

void TComplexVectorTextEffect::Assign(const TComplexVectorTextEffect& source)
{
    // The source is written out before the first read, so assigning an object to itself works.
    // Effects are created anew from the stored class names, so source and copy share none.
    TMemoryStream buffer;
    source.SaveToStream(buffer);
    buffer.SetPosition(0);
    LoadFromStream(buffer);
}

std::unique_ptr<TComplexVectorTextEffect> TComplexVectorTextEffect::Clone() const
{
    // Created from the runtime class, so a descendant clones as itself.
    auto clone = ClassType()->Create<TComplexVectorTextEffect>();
    clone->Assign(*this);
    return clone;
}

bool TComplexVectorTextEffect::SaveToStream(TQBFStreamWinTypes& stream) const
{
    return Succeeds([&] {
        stream.WriteString(Name);
        return WriteRole(stream, BlendInEffect.get()) && WriteRole(stream, BlendOutEffect.get());
    });
}

bool TComplexVectorTextEffect::SaveToStream(TStream& stream) const
{
    return SaveHeaderless(*this, stream);
}

bool TComplexVectorTextEffect::SaveToFile(const QString& fileName) const
{
    return Succeeds([&] {
        TQBFFileWinTypes file(fileName, ssStreamCreate);
        MarkAsTextEffect(file);
        if (!file.WriteChunk(TextEffectChunkId, [&] { return SaveToStream(file); }))
            TQBFStream::Error(qbfWriteError);
        // Closed here, not left to the destructor, so that Succeeds still covers it.
        file.Close();
    });
}

bool TComplexVectorTextEffect::LoadFromStream(TQBFStreamWinTypes& stream)
{
    return Succeeds([&] {
        // No member changes until the last read is through; an exception before that leaves the
        // name and both effects as they were.
        QString name = stream.ReadString();
        auto blendIn = ReadRole(stream);
        BlendOutEffect = ReadRole(stream);
        BlendInEffect = std::move(blendIn);
        Name = std::move(name);
    });
}

bool TComplexVectorTextEffect::LoadFromStream(TStream& stream)
{
    return LoadHeaderless(*this, stream);
}

bool TComplexVectorTextEffect::LoadFromFile(const QString& fileName)
{
    return Succeeds([&] {
        TQBFFileWinTypes file(fileName, ssStreamOpenRead);
        if (file.Header.Format != TextEffectFileFormat || file.Header.FileFormatVersion != TextEffectFileFormatVersion)
            TQBFStream::Error(qbfWrongFormat);
        file.ReadChunks([&](const TQBFChunkHeader& chunk) {
            if (chunk.Id == TextEffectChunkId && !LoadFromStream(file))
                TQBFStream::Error(qbfReadError);
        });
        // Must follow the reading, which sets the stored name: Zoom.tfx ends up as Zoom whatever
        // its record says.
        Name = ChangeFileExt(ExtractFileName(fileName), {});
    });
}

}  // namespace Lumora

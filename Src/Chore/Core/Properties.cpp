#include "Chore/Core/Properties.h"

#include "Chore/Core/PropertyEditorFrame.h"
#include "Chore/Core/PropertyFrameDialog.h"
#include "Chore/Core/QBFStreamWinTypes.h"
#include "Platform/Runtime/Registry.h"
#include "Platform/Runtime/Text.h"

namespace Lumora {

constinit int QBFFileFormat = SlideShowFileFormat;
constinit int QBFFileFormatVersion = SlideShowFileFormatVersion;

namespace {

bool Headerless(TStream& stream, int format, int version, const std::function<bool(TQBFStreamWinTypes&)>& transfer)
{
    return Succeeds([&] {
        TQBFStreamWinTypes data(stream, ssSimpleStream);
        data.SetFormat(format);
        data.SetFileFormatVersion(version);
        const bool done = transfer(data);
        data.Close();
        return done;
    });
}

}  // namespace

void TProperties::Assign(const TPlugin& source)
{
    const auto* properties = dynamic_cast<const TProperties*>(&source);
    if (!properties || properties == this)
        return;
    TMemoryStream record;
    properties->SaveToStream(record, QBFFileFormat, QBFFileFormatVersion);
    record.SetPosition(0);
    LoadFromStream(record, QBFFileFormat, QBFFileFormatVersion);
}

std::unique_ptr<TProperties> TProperties::Clone() const
{
    auto clone = ClassType()->Create<TProperties>();
    clone->Assign(*this);
    return clone;
}

void TProperties::DefaultValues()
{
    Assign(*ClassType()->Create<TProperties>());
}

bool TProperties::SaveToQBFStream(TQBFStreamWinTypes&) const
{
    return true;
}

bool TProperties::LoadFromQBFStream(TQBFStreamWinTypes&)
{
    return true;
}

bool TProperties::SaveToStream(TStream& stream, int format, int version) const
{
    return Headerless(stream, format, version, [this](TQBFStreamWinTypes& data) { return SaveToQBFStream(data); });
}

bool TProperties::LoadFromStream(TStream& stream, int format, int version)
{
    return Headerless(stream, format, version, [this](TQBFStreamWinTypes& data) { return LoadFromQBFStream(data); });
}

bool TProperties::SaveToRegistry(TRegistry& registry, const QString& valueName, int format, int version) const
{
    TMemoryStream record;
    return SaveToStream(record, format, version)
           && Succeeds([&] { registry.WriteBinaryData(valueName, record.Data()); });
}

bool TProperties::LoadFromRegistry(const TRegistry& registry, const QString& valueName, int format, int version)
{
    const std::optional<QByteArray> value = registry.ReadBinaryData(valueName);
    if (!value)
        return false;
    TMemoryStream record(*value);
    return LoadFromStream(record, format, version);
}

TPropertyEditorFrameClassList TProperties::PropertyEditorClass() const
{
    TPropertyEditorFrameClassList classes = PropertyEditorClassType();
    if (!classes.empty())
        return classes;
    for (const QString& name : SplitLines(PropertyEditorClassName())) {
        if (const TClass* frameClass = GetClass(name, TPropertyEditorFrame::Class()))
            classes.push_back(frameClass);
    }
    return classes;
}

const TClass* TProperties::FirstPropertyEditorClass() const
{
    const TPropertyEditorFrameClassList classes = PropertyEditorClass();
    return classes.empty() ? nullptr : classes.front();
}

QString TProperties::FirstPropertyEditorCaption() const
{
    const TClass* frameClass = FirstPropertyEditorClass();
    return frameClass ? frameClass->Call(&TPropertyEditorFrame::Caption) : QString();
}

bool TProperties::ShowPropertyEditorDialog(const QString& caption, TObject* data)
{
    const TClass* frameClass = FirstPropertyEditorClass();
    if (!frameClass)
        return true;
    const auto copy = Clone();
    auto frame = frameClass->Create<TPropertyEditorFrame>();
    frame->InitPropertyEditorFrame(data);
    if (!TPropertyFrameDialog::Execute(std::move(frame), caption, *copy))
        return false;
    Assign(*copy);
    return true;
}

}  // namespace Lumora

#pragma once

#include "Chore/Core/Plugins.h"

#include <memory>

namespace Lumora {

class TQBFStreamWinTypes;
class TRegistry;
class TStream;

/// Classes derived from TPropertyEditorFrame.
using TPropertyEditorFrameClassList = TClassList;

/// @name The file-type id and version under which Assign copies a group; those of the current documents
/// @{
extern int QBFFileFormat;
extern int QBFFileFormatVersion;
/// @}

/// A settings group. A descendant gives its defaults as initial values, writes and reads its fields, and names its
/// editor frames; copying, resetting and the other ways of storing follow from that.
class TProperties : public TInterfacedPlugin {
    LUMORA_CLASS(TProperties, TInterfacedPlugin)
public:
    /// Copies another group through its stored form; other sources change nothing.
    void Assign(const TPlugin& source) override;
    std::unique_ptr<TProperties> Clone() const;
    virtual void DefaultValues();

    /// @name The stored record; empty in the base
    /// Damaged data gives false or an exception.
    /// @{
    virtual bool SaveToQBFStream(TQBFStreamWinTypes& stream) const;
    virtual bool LoadFromQBFStream(TQBFStreamWinTypes& stream);
    /// @}

    /// @name The record as headerless data of the given file type and version
    /// These never throw.
    /// @{
    virtual bool SaveToStream(TStream& stream, int format, int version) const;
    virtual bool LoadFromStream(TStream& stream, int format, int version);
    virtual bool SaveToRegistry(TRegistry& registry, const QString& valueName, int format, int version) const;
    virtual bool LoadFromRegistry(const TRegistry& registry, const QString& valueName, int format, int version);
    /// @}

    /// @name Editor frames
    /// @{
    virtual TPropertyEditorFrameClassList PropertyEditorClassType() const { return {}; }
    /// Class names, one per line; they count when PropertyEditorClassType is empty.
    virtual QString PropertyEditorClassName() const { return {}; }
    /// The frames by type, or else those named that are registered.
    virtual TPropertyEditorFrameClassList PropertyEditorClass() const;
    /// Null when there is none.
    const TClass* FirstPropertyEditorClass() const;
    QString FirstPropertyEditorCaption() const;

    /// Lets the user edit a copy in the first frame, which is given the data, and takes it over on OK. False only when
    /// the user cancels.
    virtual bool ShowPropertyEditorDialog(const QString& caption = {}, TObject* data = nullptr);
    /// @}
};

}  // namespace Lumora

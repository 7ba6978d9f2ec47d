#pragma once

#include "Platform/Runtime/Class.h"

#include <QStringList>

namespace Lumora {

/// An object or settings group that refers to files. Raw names are the stored ones; the others have been resolved.
class IFilename : public virtual IInterface {
public:
    static constexpr TGUID IID = "{82715B8F-3BE1-4E73-A42E-000000000213}";

    virtual QString GetFilename() const = 0;
    virtual void SetFilename(const QString& value) = 0;
    virtual QStringList GetAllFilenames() const = 0;
    /// An empty new name removes the file.
    virtual void ChangeFilename(const QString& oldName, const QString& newName) = 0;
    virtual QStringList GetAllRawFilenames() const = 0;
    virtual QString GetRawFilename() const = 0;
    virtual void AddFilename(const QString& name) = 0;
    /// The most files it takes; -1 for no limit.
    virtual int AcceptedFileCount() const = 0;
};

class IEncryptableFilename : public virtual IFilename {
public:
    static constexpr TGUID IID = "{82715B8F-3BE1-4E73-A42E-000000000215}";

    /// The files that may be packed into a picture container.
    virtual QStringList GetEncryptableFilenames() const = 0;
};

/// For the host's forms; the library neither calls nor implements it.
class IShowForm : public virtual IInterface {
public:
    static constexpr TGUID IID = "{AE5D1AF9-065A-4437-9E34-C40763E6744D}";

    virtual void ShowForm() = 0;
};

/// For the host's forms that show a document; the library neither calls nor implements it.
class IShowSlideShowForm : public virtual IInterface {
public:
    static constexpr TGUID IID = "{90765EAD-F545-4B30-9D1C-68D06D44BB7D}";

    virtual void SetSlideShow(TObject* slideShow) = 0;
    virtual void ShowForm() = 0;
};

}  // namespace Lumora

namespace Lumora::SlideShowInterfaces {

/// Adds as many of the names as the target accepts; with replace, its present files are removed first.
void IFilenameAddFilenames(IFilename& target, const QStringList& names, bool replace);

}  // namespace Lumora::SlideShowInterfaces

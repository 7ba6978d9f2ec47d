#pragma once

#include "Platform/Runtime/Class.h"

#include <memory>

namespace Lumora {

/// What the library has to know about its host.
class IApplicationInfo : public virtual IInterface {
public:
    static constexpr TGUID IID = "{E7B658AD-B7AB-4A33-857C-6DFF676D025E}";

    virtual QString ProgramName() const = 0;
    /// A second text about the program, for e-mails.
    virtual QString ProgramDetail() const = 0;
    /// The program's folder below the user's data folder.
    virtual QString AppDataFolderName() const = 0;
    /// The logo picture, relative to HomeDir.
    virtual QString LogoFilename() const = 0;
};

}  // namespace Lumora

/// What the host hands over once and the library holds until it shuts down. Setting a value twice, or reading one
/// that was never set, is an assertion failure.
namespace Lumora::ApplicationName {

/// To be called before the library starts.
void SetApplicationInfo(std::shared_ptr<IApplicationInfo> info);
IApplicationInfo& ApplicationInfo();

void SetMainInfoDialog(std::shared_ptr<IInterface> dialog);
IInterface& MainInfoDialog();

void SetSlideShowPlayerInfoDialog(std::shared_ptr<IInterface> dialog);
IInterface& SlideShowPlayerInfoDialog();

void ShutDown();

}  // namespace Lumora::ApplicationName

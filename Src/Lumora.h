#pragma once

namespace Lumora {

/// Starts every module of the library. The host sets its application information first. When a module fails, those
/// before it are shut down again and the error passes on. Calls nest: only the first start and the last shutdown act.
void StartUp();

/// Shuts the modules down in the reverse order.
void ShutDown() noexcept;

/// Keeps the library started for as long as it lives.
class TLibraryScope {
public:
    TLibraryScope() { StartUp(); }
    ~TLibraryScope() { ShutDown(); }
    TLibraryScope(const TLibraryScope&) = delete;
    TLibraryScope& operator=(const TLibraryScope&) = delete;
};

}  // namespace Lumora

#pragma once

/// The library's own text variables: about the object, its document, its picture's metadata and the present moment.
namespace Lumora::ObjectVariables {

void StartUp();
void ShutDown();

}  // namespace Lumora::ObjectVariables

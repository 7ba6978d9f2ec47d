#pragma once

/// Registers the library's 44 transitions, in the order in which editors list them.
namespace Lumora::StandardTransitions {

void StartUp();
void ShutDown();

}  // namespace Lumora::StandardTransitions

/*
 * Holds the messages for a full stack and an empty one.
 */
#pragma once

#include "Platform/Runtime/Text.h"

namespace Lumora::KConsts {

inline constexpr TResourceString _ERRStackFull{"Stack is full"};
inline constexpr TResourceString _ERRStackEmpty{"Stack is empty"};

}  // namespace Lumora::KConsts

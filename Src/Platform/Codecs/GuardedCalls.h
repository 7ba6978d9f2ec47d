#pragma once

#include <csetjmp>
#include <exception>

namespace Lumora {

/// Runs calls into a C library whose error handler jumps back to exit. A jump passes over the calls' frames, so they
/// must hold nothing that needs destroying. After a jump, an exception that a callback kept in streamError goes on;
/// otherwise error() is thrown.
template <typename Calls, typename Error>
[[gnu::noinline]] void RunGuardedCalls(std::jmp_buf& exit, const std::exception_ptr& streamError, Calls calls,
                                       Error error)
{
    if (setjmp(exit) == 0) {
        calls();
        return;
    }
    if (streamError)
        std::rethrow_exception(streamError);
    throw error();
}

}  // namespace Lumora

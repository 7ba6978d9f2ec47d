#pragma once

#include <QString>

#include <exception>
#include <functional>
#include <source_location>

namespace Lumora {

/// Base of every error that the library throws.
class Exception : public std::exception {
public:
    explicit Exception(QString message);

    const QString& Message() const { return m_message; }
    const char* what() const noexcept override { return m_utf8.constData(); }

private:
    QString m_message;
    QByteArray m_utf8;
};

/// A broken internal rule. The message is the rule's text, then the source file and line in brackets.
class EAssertionFailed : public Exception {
public:
    EAssertionFailed(const QString& text, const std::source_location& where);
};

/// An index outside a list.
class EListError : public Exception {
public:
    explicit EListError(qsizetype index);
};

class EConvertError : public Exception {
public:
    using Exception::Exception;
};

class EZeroDivide : public Exception {
public:
    EZeroDivide();
};

/// Throws EAssertionFailed unless the condition holds, in every build type.
inline void Assert(bool condition, const char* text,
                   const std::source_location& where = std::source_location::current())
{
    if (!condition) [[unlikely]]
        throw EAssertionFailed(QString::fromUtf8(text), where);
}

/// Throws EListError unless 0 <= index < count.
inline void CheckIndex(qsizetype index, qsizetype count)
{
    if (index < 0 || index >= count) [[unlikely]]
        throw EListError(index);
}

/// Runs work and turns an exception into false. Work that returns a bool also fails by returning false.
template <typename Work>
bool Succeeds(Work&& work) noexcept
{
    try {
        if constexpr (std::is_void_v<decltype(work())>) {
            work();
            return true;
        } else {
            return work();
        }
    } catch (...) {
        return false;
    }
}

using TExceptionHandler = std::function<void(const QString& message)>;

/// Chooses who hears of errors that no caller can catch, and returns the previous handler. Without one they go to
/// the standard error output.
TExceptionHandler SetExceptionHandler(TExceptionHandler handler);

/// Hands the exception being handled to the handler.
void ReportCurrentException() noexcept;

/// Runs work where no exception may pass (event handlers, C callbacks, destructors) and reports one that arises.
template <typename Work>
void CatchAndReport(Work&& work) noexcept
{
    try {
        work();
    } catch (...) {
        ReportCurrentException();
    }
}

}  // namespace Lumora

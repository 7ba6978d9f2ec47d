/*
 * Builds the texts of the library's errors and passes the exception being handled to one
 * replaceable, process-wide handler, or to standard error.
 */
#include "Platform/Runtime/Exception.h"

#include <cstdio>

namespace Lumora {

namespace {

TExceptionHandler& Handler()
{
    static TExceptionHandler handler;
    return handler;
}

QString CurrentMessage()
{
    try {
        // Rethrows the exception in flight to learn its type, so this must run inside a catch
        // block; with none active, the program terminates.
        throw;
    } catch (const std::exception& error) {
        return QString::fromUtf8(error.what());
    } catch (...) {
        return "Unbekannter Fehler!";
    }
}

}  // namespace

// The UTF-8 copy lets what() return a pointer that lasts as long as the exception.
Exception::Exception(QString message) : m_message(std::move(message)), m_utf8(m_message.toUtf8()) {}

EAssertionFailed::EAssertionFailed(const QString& text, const std::source_location& where)
    : Exception(QString("%1 (%2, Zeile %3)")
                    .arg(text, QString::fromUtf8(where.file_name()).section('/', -1), QString::number(where.line())))
{
}

EListError::EListError(qsizetype index) : Exception(QString("Listenindex außerhalb der Grenzen (%1)").arg(index)) {}

EZeroDivide::EZeroDivide() : Exception("Division durch Null") {}

TExceptionHandler SetExceptionHandler(TExceptionHandler handler)
{
    return std::exchange(Handler(), std::move(handler));
}

void ReportCurrentException() noexcept
{
    // A handler that throws is silenced here, as nothing may leave this noexcept function.
    Succeeds([] {
        const QString message = CurrentMessage();
        if (Handler())
            Handler()(message);
        else
            std::fprintf(stderr, "%s\n", qUtf8Printable(message));
    });
}

}  // namespace Lumora

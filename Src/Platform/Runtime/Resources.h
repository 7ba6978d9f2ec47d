#pragma once

#include <QByteArray>
#include <QString>

namespace Lumora {

/// The Qt resource path of the file that has this name (without extension, ignoring case) anywhere below
/// ":/Lumora"; empty when there is none. A host or plug-in adds its own by compiling them in under that prefix.
QString FindResource(const QString& name);

/// The content of that resource; empty when there is none.
QByteArray LoadResource(const QString& name);

/// A numbered text from a module's string table: the resource "<module>_STRINGS", with UTF-8 lines "number=text".
/// Empty when there is none.
QString LoadStringResource(const QString& module, unsigned id);

}  // namespace Lumora

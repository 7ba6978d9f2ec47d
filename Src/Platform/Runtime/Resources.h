#pragma once

#include <QByteArray>
#include <QString>

namespace Lumora {

/// The Qt resource path of the file that has this name (without extension, ignoring case) anywhere below
/// ":/Lumora"; empty when there is none. A host or plug-in adds its own by compiling them in under that prefix.
QString FindResource(const QString& name);

/// The content of that resource; empty when there is none.
QByteArray LoadResource(const QString& name);

}  // namespace Lumora

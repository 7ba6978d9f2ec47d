/*
 * Finds compiled-in files by their bare name and reads them whole. A numbered text is found by
 * scanning its module's table line by line, so each call walks the resource tree again.
 */
#include "Platform/Runtime/Resources.h"

#include "Platform/Runtime/Text.h"

#include <QDirIterator>
#include <QFile>

namespace Lumora {

QString FindResource(const QString& name)
{
    // Not cached: a plug-in may bring more at any time.
    for (QDirIterator files(":/Lumora", QDir::Files, QDirIterator::Subdirectories); files.hasNext();) {
        const QFileInfo file = files.nextFileInfo();
        if (SameText(file.completeBaseName(), name))
            return file.filePath();
    }
    return {};
}

QByteArray LoadResource(const QString& name)
{
    QFile file(FindResource(name));
    return !file.fileName().isEmpty() && file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString LoadStringResource(const QString& module, unsigned id)
{
    // The "=" belongs to the prefix, so that number 1 does not match the line "12=text".
    const QString prefix = QString::number(id) + u'=';
    for (const QString& line : SplitLines(QString::fromUtf8(LoadResource(module + "_STRINGS")))) {
        if (line.startsWith(prefix))
            return line.mid(prefix.size());
    }
    return {};
}

}  // namespace Lumora

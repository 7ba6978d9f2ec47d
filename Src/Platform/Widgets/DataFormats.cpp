/*
 * Converts between a QMimeData and a list of local file paths, and numbers the names of other
 * formats.
 */
#include "Platform/Widgets/DataFormats.h"

#include <QFileInfo>
#include <QMimeData>
#include <QUrl>

namespace Lumora {

Word RegisterClipboardFormat(const QString& name)
{
    constexpr Word FirstRegisteredFormat = 0xC000;
    static QStringList names;
    if (!names.contains(name))
        names << name;
    // A name's id is its place in a list that only grows: the first name gets 0xC000, the second
    // 0xC001, and a repeated one its old id.
    return Word(FirstRegisteredFormat + names.indexOf(name));
}

TCustomDataFormat::~TCustomDataFormat() = default;

bool TFileDataFormat::GetData(const QMimeData* data)
{
    Clear();
    for (const QUrl& url : data ? data->urls() : QList<QUrl>()) {
        // "file:" alone is a local address of no file.
        if (const QString file = url.isLocalFile() ? url.toLocalFile() : QString(); !file.isEmpty())
            Files << file;
    }
    return HasData();
}

void TFileDataFormat::SetData(QMimeData& data) const
{
    QList<QUrl> urls;
    for (const QString& file : Files) {
        if (!file.isEmpty())
            urls << QUrl::fromLocalFile(QFileInfo(file).absoluteFilePath());
    }
    if (!urls.isEmpty())
        data.setUrls(urls);
}

}  // namespace Lumora

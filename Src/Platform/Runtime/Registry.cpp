/*
 * Keeps a registry in the configuration folder: a key is a folder, and a value is a file in it
 * whose first byte tells the type. OpenKey or OpenKeyReadOnly comes first and sets the folder that
 * the value methods work in; without one, or after a read-only opening, writes throw
 * ERegistryException. Names are escaped for the disk and matched there without regard to case.
 */
#include "Platform/Runtime/Registry.h"

#include "Platform/Runtime/FileStream.h"
#include "Platform/Runtime/Files.h"
#include "Platform/Runtime/Text.h"

#include <QDir>
#include <QUrl>

namespace Lumora {

namespace {

// The first byte of a value's file.
constexpr char BinaryType = 'B';
constexpr char StringType = 'S';
constexpr char IntegerType = 'I';

constexpr QLatin1String ValueExtension(".value");

/// Without dots, no name can leave its folder and no key can be taken for a value.
QString Escape(QString name)
{
    // The percent sign goes first, or the escapes made after it would be escaped again; a.b
    // becomes a%2Eb.
    return name.replace(u'%', "%25").replace(u'.', "%2E").replace(u'/', "%2F").replace(QChar(), "%00");
}

/// The entry as it is spelt on disk, or as given when it is new.
QString Entry(const QString& folder, const QString& name)
{
    const QString existing = FindIgnoringCase(folder + name);
    return existing.isEmpty() ? folder + name : existing;
}

QString RootFolder(Cardinal rootKey)
{
    const QString root = rootKey == HKEY_CURRENT_USER ? QString("User") : QString::number(rootKey, 16);
    return SpecialFolder(TSpecialFolder::Config) + "lumora/" + root + u'/';
}

}  // namespace

bool TRegistry::OpenKey(const QString& key, bool canCreate)
{
    QString folder = RootFolder(m_rootKey);
    // Each level is looked up on its own, so that an existing folder is found in its own spelling
    // wherever it sits in the path.
    for (const QString& name : ToSlashes(key).split(u'/', Qt::SkipEmptyParts))
        folder = Entry(folder, Escape(name)) + u'/';
    const bool open = canCreate ? ForceDirectories(folder) : DirectoryExists(folder);
    m_folder = open ? folder : QString();
    m_readOnly = false;
    return open;
}

bool TRegistry::OpenKeyReadOnly(const QString& key)
{
    const bool open = OpenKey(key, false);
    // Set after OpenKey, which clears it.
    m_readOnly = true;
    return open;
}

void TRegistry::DeleteKey(const QString& key)
{
    OpenKey(key, false);
    // The key is closed even if the removal fails. The root folder, which an empty key opens, is
    // left alone.
    const QString folder = std::exchange(m_folder, {});
    if (!folder.isEmpty() && folder != RootFolder(m_rootKey) && !QDir(folder).removeRecursively())
        throw ERegistryException(Format("Der Schlüssel \"%s\" kann nicht gelöscht werden.", key));
}

QString TRegistry::ValueFile(const QString& name) const
{
    return m_folder.isEmpty() ? QString() : Entry(m_folder, Escape(name) + ValueExtension);
}

bool TRegistry::ValueExists(const QString& name) const
{
    return FileExists(ValueFile(name));
}

QStringList TRegistry::GetValueNames() const
{
    if (m_folder.isEmpty())
        return {};
    // Hidden files count because a value with an empty name is stored as .value.
    QStringList names = QDir(m_folder).entryList({u'*' + ValueExtension}, QDir::Files | QDir::Hidden);
    for (QString& name : names)
        name = QUrl::fromPercentEncoding(name.chopped(ValueExtension.size()).toUtf8());
    return names;
}

std::optional<QByteArray> TRegistry::Read(const QString& name, char type) const
{
    QByteArray content;
    // A value stored under another type counts as missing, so ReadInteger gives nothing for a
    // string, even one made of digits.
    if (!Succeeds([&] { content = ReadFileBytes(ValueFile(name)); }) || !content.startsWith(type))
        return std::nullopt;
    return content.sliced(1);
}

std::optional<QByteArray> TRegistry::ReadBinaryData(const QString& name) const
{
    return Read(name, BinaryType);
}

std::optional<QString> TRegistry::ReadString(const QString& name) const
{
    const auto data = Read(name, StringType);
    return data ? std::optional(QString::fromUtf8(*data)) : std::nullopt;
}

std::optional<int> TRegistry::ReadInteger(const QString& name) const
{
    bool valid = false;
    // A missing value becomes an empty array, which toInt rejects, so it is not mistaken for a
    // stored 0.
    const int value = Read(name, IntegerType).value_or(QByteArray()).toInt(&valid);
    return valid ? std::optional(value) : std::nullopt;
}

void TRegistry::Write(const QString& name, char type, const QByteArray& data)
{
    if (m_folder.isEmpty() || m_readOnly)
        throw ERegistryException(Format("Der Wert \"%s\" kann nicht geschrieben werden.", name));
    // The type goes in front of the data: the integer 42 is stored as I42.
    WriteFileBytes(ValueFile(name), type + data);
}

void TRegistry::WriteBinaryData(const QString& name, const QByteArray& data)
{
    Write(name, BinaryType, data);
}

void TRegistry::WriteString(const QString& name, const QString& text)
{
    Write(name, StringType, text.toUtf8());
}

void TRegistry::WriteInteger(const QString& name, int value)
{
    Write(name, IntegerType, QByteArray::number(value));
}

}  // namespace Lumora

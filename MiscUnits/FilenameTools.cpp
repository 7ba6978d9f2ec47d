/*
 * Takes file names apart, numbers them until one is free and returns the user's special folders.
 * The numbering functions share TNumberedName, which splits a name into base, number and extension
 * and joins them again with another number. They differ in what settles whether a candidate is
 * free: a callback, a look at the file system or the creation of the file itself.
 */
#include "MiscUnits/FilenameTools.h"

#include "Platform/Runtime/Files.h"

#include <QFileInfo>
#include <QStandardPaths>

#include <algorithm>

namespace Lumora::Tools {

namespace {

constexpr int NumberDigits = 4;

qsizetype ClosingDigits(const QString& text)
{
    // Only "0" to "9" count, not the digits of other scripts that QChar::isDigit accepts.
    // "abc0012" gives 4.
    return std::find_if(text.rbegin(), text.rend(), [](QChar c) { return c < u'0' || c > u'9'; }) - text.rbegin();
}

bool IsTaken(const QString& fileName)
{
    const QFileInfo entry(fileName);
    // exists() follows links and is false for a dangling one, which still occupies the name.
    return entry.exists() || entry.isSymbolicLink();
}

/// A name taken apart around its number, which is 0 when it has none.
struct TNumberedName {
    explicit TNumberedName(const QString& fileName)
        : Base(ExtractFilenameWithOutExt(fileName)), Extension(ExtractFileExt(fileName))
    {
        // Only the last four digits form the number: "pic0007" gives "pic" and 7, "IMG12345" gives
        // "IMG1" and 2345. A base of just four characters stays whole, so that something is left
        // before the number.
        if (Base.size() > NumberDigits && ClosingDigits(Base) >= NumberDigits) {
            Number = Base.right(NumberDigits).toInt();
            Base.chop(NumberDigits);
        }
    }

    QString With(int number) const
    {
        // rightJustified pads but does not cut, so 7 becomes "0007" and 10000 keeps its five
        // digits.
        return Base + QString::number(number).rightJustified(NumberDigits, u'0') + Extension;
    }

    QString Base;
    QString Extension;
    int Number = 0;
};

}  // namespace

QString DirName(const QString& dir)
{
    return IncludeTrailingPathDelimiter(dir);
}

QString DirNameWin95(const QString& dir)
{
    return !dir.isEmpty() && IsPathDelimiter(dir.back()) ? dir.chopped(1) : dir;
}

QString ExtractFilenameWithOutExt(const QString& fileName)
{
    return ChangeFileExt(fileName, {});
}

QString LabelFilename(QString name)
{
    return name.replace(u'&', "&&");
}

bool ValidFilename(const QString& name)
{
    // A name with a folder fails because of its separator; an empty name passes.
    return std::ranges::none_of(InvalidFilenameChars, [&](char invalid) { return name.contains(invalid); });
}

QString InvalidFilenameCharsString()
{
    QStringList characters;
    for (const char invalid : InvalidFilenameChars)
        characters << QChar(invalid);
    return characters.join(", ");
}

bool IsDrive(const QString& name)
{
    return name.size() >= 2 && name[1] == u':';
}

bool DiskInDrive(QChar)
{
    return false;
}

bool GetFilenameNumber(QString& fileName, int& number)
{
    const QString name = ExtractFilenameWithOutExt(ExtractFileName(fileName));
    // "/a/track12.mp3" leaves "track" and 12. With no digits, or too many for an int, the result
    // is false and number keeps its value, but fileName is reduced all the same.
    const qsizetype digits = ClosingDigits(name);
    fileName = name.chopped(digits);
    bool fits = false;
    const int value = name.right(digits).toInt(&fits);
    if (fits)
        number = value;
    return fits;
}

QString CheckUnusedFilename(const QString& fileName)
{
    return CheckUnusedFilename(fileName, IsTaken);
}

QString CheckUnusedFilename(const QString& fileName, const std::function<bool(const QString& name)>& isTaken)
{
    if (!isTaken(fileName))
        return fileName;
    const TNumberedName name(fileName);
    // Counting starts at the name's own number, 0 if it has none: a taken "a.txt" leads to
    // "a0000.txt", a taken "a0003.txt" to "a0004.txt".
    for (int number = name.Number;; ++number) {
        if (QString candidate = name.With(number); !isTaken(candidate))
            return candidate;
    }
}

QString FindUnusedFilename(const QString& fileName, bool createFile)
{
    const TNumberedName name(fileName);
    for (int number = name.Number;; ++number) {
        QString candidate = name.With(number);
        // NewOnly fails when the file exists, so test and creation are one step and no other
        // program can take the name in between.
        if (createFile && QFile(candidate).open(QIODevice::NewOnly))
            return candidate;
        // With createFile, a free name at this point means that creation failed for another
        // reason, such as a missing folder. Higher numbers would fail too, so the search ends with
        // an empty result.
        if (!IsTaken(candidate))
            return createFile ? QString() : candidate;
    }
}

QString FindUnusedFilenameStep(const QString& fileName)
{
    const TNumberedName name(fileName);
    // "pic.png" gives "pic0001.png" and "pic0007.png" gives "pic0008.png".
    return FileExists(fileName) ? name.With(name.Number + 1) : QString();
}

QString GetWinDir()
{
    return {};
}

QString GetSysDir()
{
    return {};
}

QString GetCommonDir()
{
    return {};
}

QString GetTempDir()
{
    return SpecialFolder(TSpecialFolder::Temp);
}

QString GetUserDir()
{
    return SpecialFolder(TSpecialFolder::Documents);
}

QString GetFontsDir()
{
    return DirName(QStandardPaths::writableLocation(QStandardPaths::FontsLocation));
}

QString GetAppDataDir()
{
    return SpecialFolder(TSpecialFolder::Data);
}

}  // namespace Lumora::Tools

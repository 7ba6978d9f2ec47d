/*
 * Takes file names apart as plain text and asks the system about the files, folders, rights and
 * mounts behind them. Most queries come in a text form, which encodes the name and passes it on,
 * and a native form, which does the work. Names with an embedded zero are turned down before they
 * reach a system call, where they would be cut short and mean another file. The queries keep no
 * state, so an answer holds only for the moment it was given.
 */
#include "Platform/Runtime/Files.h"

#include "Platform/Runtime/Text.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <filesystem>
#include <optional>

#include <fcntl.h>
#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace Lumora {

namespace {

bool HasDriveLetter(const QString& name)
{
    return name.size() >= 2 && name[1] == u':' && name[0].unicode() < 0x80 && name[0].isLetter();
}

qsizetype NameStart(const QString& name)
{
    // Without any separator both searches give -1, so the start is 0; "C:x.txt" then starts at 2,
    // after the drive.
    const qsizetype start = std::max(name.lastIndexOf(u'/'), name.lastIndexOf(u'\\')) + 1;
    return start == 0 && HasDriveLetter(name) ? 2 : start;
}

qsizetype ExtensionStart(const QString& name)
{
    const qsizetype dot = name.lastIndexOf(u'.');
    // A dot inside a folder name does not count: "a.b/c" has no extension, and the result is the
    // name's length. A leading dot does count, so ".profile" is all extension.
    return dot >= NameStart(name) ? dot : name.size();
}

bool GetStatus(const QString& name, struct stat& status)
{
    return !name.contains(QChar()) && stat(QFile::encodeName(name).constData(), &status) == 0;
}

bool GetStatus(const QByteArray& name, struct stat& status)
{
    return !name.contains('\0') && stat(name.constData(), &status) == 0;
}

/// The length of the mask's first element when the character matches it, else 0.
qsizetype MatchElement(QStringView mask, QChar character)
{
    character = character.toCaseFolded();
    // The search for "]" starts at index 2, so in "[]]" the first "]" is a member of the set. A
    // "[" that is never closed stands for itself.
    const qsizetype close = mask.startsWith(u'[') ? mask.indexOf(u']', 2) : -1;
    if (close < 0)
        return mask.startsWith(u'?') || (!mask.isEmpty() && mask[0].toCaseFolded() == character) ? 1 : 0;

    const bool negated = mask[1] == u'!';
    bool found = false;
    for (qsizetype i = negated ? 2 : 1; i < close; ++i) {
        const QChar first = mask[i].toCaseFolded();
        // For "[a-c]", close is 4; i jumps from 1 to 3 and the character is compared with a to c,
        // giving length 5 on a match. In "[a-]" no end follows the hyphen, so it is an ordinary
        // member.
        if (i + 2 < close && mask[i + 1] == u'-')
            i += 2;
        found |= character >= first && character <= mask[i].toCaseFolded();
    }
    return found != negated ? close + 1 : 0;
}

/// Whether the calling thread holds this capability in effect.
bool HasCapability(int capability)
{
    // Version 3 splits the capabilities over two 32-bit words, hence the array and the index; pid
    // 0 means the calling thread.
    __user_cap_header_struct header{.version = _LINUX_CAPABILITY_VERSION_3, .pid = 0};
    __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3]{};
    return syscall(SYS_capget, &header, data) == 0
           && (data[CAP_TO_INDEX(capability)].effective & CAP_TO_MASK(capability)) != 0;
}

QString StateFolder()
{
    const QString folder = qEnvironmentVariable("XDG_STATE_HOME");
    // A relative value is ignored, as the XDG rules demand, and the default below the home folder
    // is used.
    return folder.startsWith(u'/') ? folder : QDir::homePath() + "/.local/state";
}

}  // namespace

QString ExtractFileDrive(const QString& name)
{
    if (HasDriveLetter(name))
        return name.left(2);
    // The two leading backslashes make two empty sections, so sections 0 to 3 of
    // "\\server\share\dir" give "\\server\share".
    return name.startsWith(R"(\\)") ? name.section(u'\\', 0, 3) : QString();
}

QString ExtractFilePath(const QString& name)
{
    return name.left(NameStart(name));
}

QString ExtractFileName(const QString& name)
{
    return name.mid(NameStart(name));
}

QString ExtractFileExt(const QString& name)
{
    return name.mid(ExtensionStart(name));
}

QString ChangeFileExt(const QString& name, const QString& extension)
{
    // "a.txt" with ".bak" gives "a.bak"; a name without an extension gets it appended, and an
    // empty extension removes the old one.
    return name.left(ExtensionStart(name)) + extension;
}

QString IncludeTrailingPathDelimiter(const QString& folder)
{
    return folder.isEmpty() || IsPathDelimiter(folder.back()) ? folder : folder + u'/';
}

bool IsAbsolutePath(const QString& name)
{
    return HasDriveLetter(name) || (!name.isEmpty() && IsPathDelimiter(name.front()));
}

QString ToSlashes(QString name)
{
    return name.replace(u'\\', u'/');
}

bool MatchesMask(QStringView name, QStringView mask)
{
    // "*.*" is a case of its own because as a pattern it would demand a dot, and names without one
    // must match too.
    return mask == u"*.*" || MatchesWildcards(name, mask, MatchElement);
}

bool FileExists(const QString& name)
{
    struct stat status {};
    return GetStatus(name, status) && S_ISREG(status.st_mode);
}

bool DirectoryExists(const QString& name)
{
    struct stat status {};
    return GetStatus(name, status) && S_ISDIR(status.st_mode);
}

bool ForceDirectories(const QString& name)
{
    return !name.isEmpty() && QDir().mkpath(name);
}

bool SameFile(const QString& a, const QString& b)
{
    return !a.contains(QChar()) && !b.contains(QChar()) && SameFile(QFile::encodeName(a), QFile::encodeName(b));
}

bool SameFile(const QByteArray& nativeA, const QByteArray& nativeB)
{
    struct stat first {};
    struct stat second {};
    // Inode numbers are unique only within one file system, so the device must agree as well.
    // Links are followed, so a link and its target count as the same file.
    return GetStatus(nativeA, first) && GetStatus(nativeB, second) && first.st_dev == second.st_dev
           && first.st_ino == second.st_ino;
}

std::optional<std::pair<std::uint64_t, std::uint64_t>> EntryIdentity(const QByteArray& nativeName)
{
    struct stat status {};
    if (nativeName.contains('\0') || lstat(nativeName.constData(), &status) != 0)
        return std::nullopt;
    return std::pair<std::uint64_t, std::uint64_t>(status.st_dev, status.st_ino);
}

bool MayLeaveFolder(const QString& name)
{
    return !name.contains(QChar()) && MayLeaveFolder(QFile::encodeName(name));
}

bool MayLeaveFolder(const QByteArray& nativeName)
{
    const qsizetype slash = nativeName.lastIndexOf('/');
    // "a/b" gives "a", "/x" gives "/", and a bare name gives the current folder.
    const QByteArray folder = slash < 0 ? "." : slash == 0 ? "/" : nativeName.left(slash);
    const auto describe = [](const QByteArray& name, int flags, struct statx& result) {
        // statx is used because plain stat does not return the append-only and immutable
        // attributes tested below.
        return !name.contains('\0') && statx(AT_FDCWD, name.constData(), flags, STATX_MODE | STATX_UID, &result) == 0;
    };
    struct statx holder {};
    struct statx entry {};
    if (!MayAccess(folder, faWrite | faSearch) || !describe(folder, 0, holder)
        || !describe(nativeName, AT_SYMLINK_NOFOLLOW, entry))
        return false;
    // Nobody takes an entry out of a folder that may only grow, nor one that may not change or only grow itself.
    if ((holder.stx_attributes & STATX_ATTR_APPEND)
        || (entry.stx_attributes & (STATX_ATTR_APPEND | STATX_ATTR_IMMUTABLE)))
        return false;
    // In a sticky folder, only the owner of the entry or of the folder takes the entry out, or who may act as any.
    const uid_t user = geteuid();
    // In a sticky folder owned by root, another user's entry gives false unless this thread holds
    // CAP_FOWNER; without the sticky bit, ownership does not matter.
    return !(holder.stx_mode & S_ISVTX) || holder.stx_uid == user || entry.stx_uid == user || HasCapability(CAP_FOWNER);
}

bool MayAccess(const QString& name, int access)
{
    return !name.contains(QChar()) && MayAccess(QFile::encodeName(name), access);
}

// faSearch and faWrite equal X_OK and W_OK, so the bits go straight to the system and others are
// masked off. With no bits left, this only tests whether the name exists.
bool MayAccess(const QByteArray& nativeName, int access)
{
    // The effective rights, which the kernel goes by, rather than those of the user who started the program.
    return !nativeName.contains('\0')
           && faccessat(AT_FDCWD, nativeName.constData(), access & (W_OK | X_OK), AT_EACCESS) == 0;
}

bool OnOneMount(const QString& folder, const QString& otherFolder)
{
    return !folder.contains(QChar()) && !otherFolder.contains(QChar())
           && OnOneMount(QFile::encodeName(folder), QFile::encodeName(otherFolder));
}

bool OnOneMount(const QByteArray& nativeFolder, const QByteArray& otherNativeFolder)
{
    namespace fs = std::filesystem;
    const auto mount = [](const QByteArray& folder) -> std::optional<std::uint64_t> {
        if (folder.contains('\0'))
            return std::nullopt;
        std::error_code noFolder;
        fs::path name = fs::absolute(folder.isEmpty() ? "." : folder.toStdString(), noFolder).lexically_normal();
        if (noFolder)
            return std::nullopt;
        // A closing slash is dropped, so that each parent_path() below goes up by one folder.
        if (!name.has_filename())
            name = name.parent_path();
        struct statx status {};
        // Climbs to the nearest existing folder: for "/a/b/c" with only "/a" present, it asks
        // about all three in turn. Errors other than a missing name end the search without an
        // answer.
        while (statx(AT_FDCWD, name.c_str(), 0, STATX_MNT_ID, &status) != 0) {
            // Saved at once, since building the parent path may change errno.
            const int error = errno;
            fs::path outer = name.parent_path();
            if (error != ENOENT || outer == name)
                return std::nullopt;
            name = std::move(outer);
        }
        // Without the mount's number, the device tells at least file systems apart.
        if (!(status.stx_mask & STATX_MNT_ID))
            return std::uint64_t(status.stx_dev_major) << 32 | status.stx_dev_minor;
        return status.stx_mnt_id;
    };
    const std::optional<std::uint64_t> first = mount(nativeFolder);
    // The first answer must exist, or two failed lookups would compare as equal.
    return first && first == mount(otherNativeFolder);
}

QString FindIgnoringCase(const QString& name)
{
    QString found = name.startsWith(u'/') ? "/" : "";
    for (const QString& part : name.split(u'/', Qt::SkipEmptyParts)) {
        found = IncludeTrailingPathDelimiter(found);
        // Each part is tried as spelt before the folder is listed, so an exact name wins and the
        // usual case needs no listing. Otherwise the first match in name order is taken.
        if (struct stat status{}; GetStatus(found + part, status)) {
            found += part;
            continue;
        }
        const QStringList entries = QDir(found).entryList(QDir::AllEntries | QDir::Hidden, QDir::Name);
        const auto match = std::ranges::find_if(
            entries, [&](const QString& entry) { return entry.compare(part, Qt::CaseInsensitive) == 0; });
        if (match == entries.end())
            return {};
        found += *match;
    }
    // Splitting dropped a closing slash, so it is put back.
    return name.endsWith(u'/') ? IncludeTrailingPathDelimiter(found) : found;
}

int FileAge(const QString& name)
{
    struct stat status {};
    if (!GetStatus(name, status) || !S_ISREG(status.st_mode))
        return -1;
    const QDateTime changed = QDateTime::fromSecsSinceEpoch(status.st_mtime);
    const QDate date = changed.date();
    const QTime time = changed.time();
    // Seven bits hold the years from 1980 to 2107, and seconds are halved to fit five. 15 March
    // 2024, 14:30:20 packs 44, 3, 15, 14, 30 and 10 into 1483699146. From 2044 on the top bit
    // makes the result negative, so callers must test for -1 itself; no date gives that, as its
    // month would be 15.
    return int(Cardinal(std::clamp(date.year() - 1980, 0, 127)) << 25 | date.month() << 21 | date.day() << 16
               | time.hour() << 11 | time.minute() << 5 | time.second() / 2);
}

QString ProgramFileName()
{
    // The kernel's link names the running executable whatever the current folder or the command
    // line says.
    return QFileInfo("/proc/self/exe").symLinkTarget();
}

QString SpecialFolder(TSpecialFolder folder)
{
    const auto standard = [](QStandardPaths::StandardLocation location) {
        return IncludeTrailingPathDelimiter(QStandardPaths::writableLocation(location));
    };
    switch (folder) {
    case TSpecialFolder::Config: return standard(QStandardPaths::GenericConfigLocation);
    case TSpecialFolder::Data: return standard(QStandardPaths::GenericDataLocation);
    case TSpecialFolder::State: return IncludeTrailingPathDelimiter(StateFolder());
    case TSpecialFolder::Documents: return standard(QStandardPaths::DocumentsLocation);
    case TSpecialFolder::Temp: return standard(QStandardPaths::TempLocation);
    }
    return {};
}

QString PrivateTempFolder()
{
    const QString folder = SpecialFolder(TSpecialFolder::Temp) + "lumora-" + QString::number(geteuid());
    const QByteArray name = QFile::encodeName(folder);
    // The result is ignored because the folder may remain from an earlier run; the checks below
    // decide in either case.
    mkdir(name.constData(), 0700);
    struct stat status {};
    // lstat does not follow a link, so a link in the folder's place is refused. Any right for
    // group or others fails too: 0755 & 077 leaves 055.
    if (lstat(name.constData(), &status) != 0 || !S_ISDIR(status.st_mode) || status.st_uid != geteuid()
        || (status.st_mode & 077) != 0)
        throw Exception(QString("Das Verzeichnis \"%1\" kann nicht sicher verwendet werden.").arg(folder));
    return folder + u'/';
}

}  // namespace Lumora

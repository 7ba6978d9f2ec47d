#include "GUI/Actions/WinApiFileTools.h"

#include "MiscUnits/FileTools.h"
#include "MiscUnits/FilenameTools.h"
#include "Platform/Desktop/Services.h"
#include "Platform/Runtime/Exception.h"
#include "Platform/Runtime/Files.h"
#include "Platform/Runtime/Text.h"
#include "Platform/Widgets/MessageBoxes.h"

#include <QFile>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>
#include <ranges>
#include <set>
#include <vector>

namespace Lumora::WinApiFileTools {

namespace {

namespace fs = std::filesystem;

constexpr TResourceString _sAskDelete{"Möchten Sie %s wirklich unwiderruflich löschen?"};
constexpr TResourceString _sAskTrash{"Möchten Sie %s wirklich in den Papierkorb verschieben?"};
constexpr TResourceString _sSeveral{"diese %d Elemente"};
constexpr TResourceString _sAskOverwrite{"\"%s\" ist bereits vorhanden. Möchten Sie die Datei ersetzen?"};
constexpr TResourceString _sCannotDelete{"\"%s\" kann nicht gelöscht werden."};
constexpr TResourceString _sCannotTrash{"\"%s\" kann nicht in den Papierkorb verschoben werden."};
constexpr TResourceString _sCannotCopy{"\"%s\" kann nicht nach \"%s\" kopiert werden."};
constexpr TResourceString _sCannotMove{"\"%s\" kann nicht nach \"%s\" verschoben werden."};

/// Without a closing separator, which would lead through a link.
fs::path ToPath(const QString& name)
{
    const fs::path path = QFile::encodeName(name).toStdString();
    return path.has_filename() ? path : path.parent_path();
}

/// For messages only: a name that is not UTF-8 comes back from text as another.
QString ToName(const fs::path& path)
{
    return QFile::decodeName(path.c_str());
}

/// The name as the system spells it, for all that looks at or changes the disk.
QByteArray Native(const fs::path& path)
{
    return QByteArray::fromStdString(path.native());
}

bool Exists(const fs::path& path)
{
    return fs::exists(fs::symlink_status(path));
}

bool Confirmed(const QString& question, Word flags)
{
    return (flags & FOF_NOCONFIRMATION) || MessageDlg(question, mtConfirmation, mbYesNo) == mrYes;
}

void ReportError(const QString& text, Word flags)
{
    if (!(flags & FOF_NOERRORUI))
        MessageDlg(text, mtError);
}

bool IsFolder(const fs::path& path)
{
    return fs::is_directory(fs::symlink_status(path));
}

/// Whether both names are one entry of one folder. A link is not what it leads to.
bool IsSameEntry(const fs::path& a, const fs::path& b)
{
    const auto entry = [](const fs::path& path) {
        return fs::canonical(fs::absolute(path).parent_path()) / path.filename();
    };
    return entry(a) == entry(b);
}

bool IsInside(const fs::path& path, const fs::path& folder)
{
    const fs::path outer = fs::canonical(folder);
    const fs::path inner = fs::weakly_canonical(path.parent_path());
    return std::ranges::mismatch(outer, inner).in1 == outer.end();
}

/// The folders that do not exist on the way to this one, the innermost first.
std::vector<fs::path> MissingFolders(fs::path folder)
{
    std::vector<fs::path> missing;
    for (; folder.has_relative_path() && !fs::exists(fs::symlink_status(folder)); folder = folder.parent_path())
        missing.push_back(folder);
    return missing;
}

/// The folder itself when it exists, else the one that the missing folders on the way to it would be made in.
fs::path NearestFolder(fs::path folder)
{
    while (folder.has_relative_path() && !fs::exists(fs::symlink_status(folder)))
        folder = folder.parent_path();
    return folder;
}

/// The entry prefix + name of the folder when that is free, else the first free one with a number in name. The number
/// goes into the bytes of the name, each read as one character, so that a name that is not UTF-8 keeps its spelling.
fs::path UnusedName(const fs::path& folder, const std::string& name, const std::string& prefix = {})
{
    const auto entry = [&](const QString& name) { return folder / (prefix + name.toLatin1().toStdString()); };
    return entry(Tools::CheckUnusedFilename(QString::fromLatin1(name),
                                            [&](const QString& name) { return Exists(entry(name)); }));
}

fs::path UnusedName(const fs::path& path)
{
    return UnusedName(path.parent_path(), path.filename().native());
}

/// A hidden name beside the target for the file that a move replaces, while the move lasts: ".<name>~", where the
/// name is cut short when that would not fit into a file name. No entry of the source's folder has it, as such an
/// entry may still come to the same folder before the replaced file goes.
fs::path AsideName(const fs::path& dest, const fs::path& sourceFolder)
{
    // The bytes that a file name may have on the file systems in use, and room for the number of a taken name.
    constexpr std::ptrdiff_t MaxName = 255;
    constexpr std::ptrdiff_t NumberRoom = 4;
    const std::string name = dest.filename().native();
    for (std::string dots = "."; std::ssize(dots) + 1 + NumberRoom < MaxName; dots += '.') {
        const std::ptrdiff_t room = MaxName - std::ssize(dots) - 1;
        const std::string kept = std::ssize(name) <= room ? name : name.substr(0, room - NumberRoom);
        const fs::path aside = UnusedName(dest.parent_path(), kept + '~', dots);
        if (std::ssize(aside.filename().native()) <= MaxName && !Exists(sourceFolder / aside.filename()))
            return aside;
    }
    throw fs::filesystem_error("no hidden name is free", dest, std::make_error_code(std::errc::file_exists));
}

/// Gives the file that a move replaces its hidden second name, and returns that. The file keeps its own name too,
/// where links can be made, so that a move cut short leaves it there, whole.
fs::path SetAside(const fs::path& dest, const fs::path& sourceFolder)
{
    const fs::path aside = AsideName(dest, sourceFolder);
    std::error_code noLinks;
    fs::create_hard_link(dest, aside, noLinks);
    if (noLinks)
        fs::rename(dest, aside);
    return aside;
}

/// Puts back the file that a move replaced, over what came in its place, or takes away what came where there was none.
void PutBack(const fs::path& dest, const fs::path& aside)
{
    if (aside.empty()) {
        fs::remove(dest);
        return;
    }
    // Onto a second name of itself, a rename leaves both names.
    fs::rename(aside, dest);
    fs::remove(aside);
}

/// Undoes a step of a transfer that ends without being kept, and that only a later step decides on.
class TUndo {
public:
    explicit TUndo(std::function<void()> undo) : m_undo(std::move(undo)) {}
    TUndo(const TUndo&) = delete;
    TUndo& operator=(const TUndo&) = delete;
    ~TUndo()
    {
        if (m_undo)
            Succeeds(m_undo);
    }

    void Keep() { m_undo = nullptr; }

private:
    std::function<void()> m_undo;
};

/// One copy or move.
class TTransfer {
public:
    enum TKind { Copy, Move };

    TTransfer(TKind kind, Word flags) : m_kind(kind), m_flags(flags) {}

    void Run(const QString& source, const QString& dest)
    {
        const fs::path from = ToPath(source);
        const fs::path to = ToPath(dest);
        std::error_code ignored;
        // Only a folder of the same name as the source folder is the source's new place; it merges with it.
        const bool intoFolder =
            dest.endsWith(u'/')
            || (fs::is_directory(to, ignored) && (!IsFolder(from) || to.filename() != from.filename()));
        StartOrReport(from, intoFolder ? to / from.filename() : to);
    }

    void RunInto(const QString& folder, const QStringList& names)
    {
        for (const QString& name : names) {
            if (!name.isEmpty())
                StartOrReport(ToPath(name), ToPath(folder) / ToPath(name).filename());
        }
    }

private:
    /// A move that would fail in part is refused before anything is copied, so that no folder is left half moved
    /// for a reason that can be seen beforehand.
    void StartOrReport(const fs::path& source, const fs::path& dest)
    {
        m_placed.clear();
        if (m_kind == Move && !source.empty() && !dest.empty()
            && !Succeeds([&] { return MayMove(source, fs::absolute(dest)); }))
            ReportError(Format(_sCannotMove, ToName(source), ToName(dest)), m_flags);
        else
            TransferOrReport(source, dest);
    }

    /// Whether a move may take out of its folder each entry that it would take, by the rights that the kernel checks
    /// for that, and would meet nothing on its way that it refuses. A folder that is renamed takes all that is in it
    /// along; one that is copied or merged gives up each of its entries. Follows the decisions of Transfer.
    bool MayMove(const fs::path& source, fs::path dest) const
    {
        const bool folder = IsFolder(source);
        if (!Exists(source) || !MayLeaveFolder(Native(source)) || (folder && IsInside(dest, source)))
            return false;
        if (Exists(dest) && IsSameEntry(source, dest))
            return false;
        if (m_flags & FOF_RENAMEONCOLLISION)
            dest = UnusedName(dest);

        std::error_code ignored;
        if (Exists(dest)) {
            if (fs::equivalent(source, dest, ignored) || folder != IsFolder(dest))
                return false;
            if (folder)
                return MayEmpty(source, dest);
            // The file that is replaced leaves its folder as well.
            if (!MayLeaveFolder(Native(dest)))
                return false;
        } else if (!MayAccess(Native(NearestFolder(dest.parent_path())), faWrite | faSearch)) {
            return false;
        }
        if (OnOneMount(Native(source.parent_path()), Native(dest.parent_path())))
            // A folder that changes its parent rewrites its own entry "..".
            return !folder || fs::equivalent(source.parent_path(), dest.parent_path(), ignored)
                   || MayAccess(Native(source), faWrite);
        return !folder || MayGiveUp(source);
    }

    /// A folder that is merged with one at the target.
    bool MayEmpty(const fs::path& source, const fs::path& dest) const
    {
        for (const fs::directory_entry& entry : fs::directory_iterator(source)) {
            if (!MayMove(entry.path(), dest / entry.path().filename()))
                return false;
        }
        return true;
    }

    /// A folder that is copied to a new place, where nothing that is in it can meet an entry of the target.
    static bool MayGiveUp(const fs::path& folder)
    {
        for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
            if (!MayLeaveFolder(Native(entry.path())) || (IsFolder(entry.path()) && !MayGiveUp(entry.path())))
                return false;
        }
        return true;
    }

    void TransferOrReport(const fs::path& source, const fs::path& dest)
    {
        bool done = Succeeds([&] { return !source.empty() && !dest.empty() && Transfer(source, fs::absolute(dest)); });
        if (done) {
            for (const auto& finish : m_finish)
                done &= Succeeds(finish);
        } else {
            for (const auto& takeBack : m_takeBack | std::views::reverse)
                Succeeds(takeBack);
        }
        m_finish.clear();
        m_takeBack.clear();
        if (!done)
            ReportError(Format(m_kind == Move ? _sCannotMove : _sCannotCopy, ToName(source), ToName(dest)), m_flags);
    }

    /// That the user declines is no failure.
    bool Transfer(const fs::path& source, fs::path dest)
    {
        if (!Exists(source) || (IsFolder(source) && IsInside(dest, source)))
            return false;
        // Renaming would only move the file beside itself; a copy may still become a numbered twin.
        if (m_kind == Move && Exists(dest) && IsSameEntry(source, dest))
            return false;
        if (m_flags & FOF_RENAMEONCOLLISION)
            dest = UnusedName(dest);

        const bool replaces = Exists(dest);
        if (replaces) {
            std::error_code ignored;
            if (fs::equivalent(source, dest, ignored) || IsFolder(source) != IsFolder(dest) || IsPlaced(dest))
                return false;
            if (IsFolder(source))
                return TransferFolder(source, dest);
            if (!Confirmed(Format(_sAskOverwrite, ToName(dest)), m_flags))
                return true;
        }

        // A failure leaves no folder that was made for it.
        const std::vector<fs::path> made = MissingFolders(dest.parent_path());
        const auto unmakeAll = [made] {
            std::error_code notEmpty;
            for (const fs::path& folder : made)
                fs::remove(folder, notEmpty);
        };
        TUndo unmake(unmakeAll);
        if (m_kind == Move && !made.empty())
            m_takeBack.emplace_back(unmakeAll);
        fs::create_directories(dest.parent_path());
        if (m_kind == Move) {
            if (const std::optional<bool> renamed = Rename(source, dest)) {
                if (*renamed)
                    unmake.Keep();
                return *renamed;
            }
        }
        const bool done = IsFolder(source) ? TransferFolder(source, dest) : TransferFile(source, dest);
        // A folder that has taken back all that came into it is gone as well.
        if (done && Exists(dest))
            unmake.Keep();
        return done;
    }

    /// A move within one file system, which a later step that fails takes back. A file that it replaces waits beside
    /// it under a hidden second name until the move ends, as when it is copied. Empty when the target lies on another
    /// file system.
    std::optional<bool> Rename(const fs::path& source, const fs::path& dest)
    {
        const fs::path aside = Exists(dest) ? SetAside(dest, source.parent_path()) : fs::path();
        TUndo putBack([&] {
            if (!aside.empty())
                PutBack(dest, aside);
        });
        std::error_code error;
        fs::rename(source, dest, error);
        if (error == std::errc::cross_device_link)
            return std::nullopt;
        if (error)
            return false;
        putBack.Keep();
        Place(dest);
        m_takeBack.emplace_back([source = source.native(), dest = dest.native(), aside = aside.native()] {
            fs::rename(dest, source);
            if (!aside.empty())
                PutBack(dest, aside);
        });
        if (!aside.empty())
            m_finish.emplace_back([aside = aside.native()] {
                std::error_code ignored;
                fs::remove(aside, ignored);
                return true;
            });
        return true;
    }

    bool TransferFolder(const fs::path& source, const fs::path& dest)
    {
        std::vector<fs::path> entries(fs::directory_iterator(source), {});
        std::ranges::sort(entries);
        const bool made = fs::create_directory(dest, source);
        if (made) {
            fs::permissions(dest, fs::perms::owner_all, fs::perm_options::add);
            Place(dest);
        }
        if (m_kind == Copy) {
            for (const fs::path& entry : entries)
                TransferOrReport(entry, dest / entry.filename());
            return true;
        }
        if (made)
            m_takeBack.emplace_back([dest = dest.native()] {
                std::error_code notEmpty;
                fs::remove(dest, notEmpty);
            });
        for (const fs::path& entry : entries) {
            if (!Transfer(entry, dest / entry.filename()))
                return false;
        }
        // What was declined keeps its folder.
        m_finish.emplace_back([source = source.native()] { return !fs::is_empty(source) || fs::remove(source); });
        return true;
    }

    bool TransferFile(const fs::path& source, const fs::path& dest)
    {
        if (m_kind == Copy) {
            if (!CopyEntry(source, dest))
                return false;
            Place(dest);
            return true;
        }
        // A move that cannot remove its source takes its copy back, and puts back what the copy replaced. So a move
        // that fails changes nothing.
        const fs::path aside = Exists(dest) ? SetAside(dest, source.parent_path()) : fs::path();
        // A move of many files holds these steps until its end: plain strings take a fraction of the memory of paths.
        const auto putBack = [dest = dest.native(), aside = aside.native()] { PutBack(dest, aside); };
        TUndo takeBack(putBack);
        if (!CopyEntry(source, dest))
            return false;
        takeBack.Keep();
        Place(dest);
        // Sources go only once all that the move takes is copied, so that a copy that fails later takes this one
        // back too.
        m_takeBack.emplace_back(putBack);
        m_finish.emplace_back([source = source.native(), aside = aside.native(), putBack] {
            if (!Succeeds([&] { fs::remove(source); })) {
                putBack();
                return false;
            }
            std::error_code ignored;
            if (!aside.empty())
                fs::remove(aside, ignored);
            return true;
        });
        return true;
    }

    static bool CopyEntry(const fs::path& source, const fs::path& dest)
    {
        if (fs::is_symlink(source) || (fs::is_symlink(dest) && fs::is_regular_file(source)))
            fs::remove(dest);
        if (!fs::is_symlink(source))
            return Tools::CopyFile(Native(source), Native(dest));
        fs::copy_symlink(source, dest);
        return true;
    }

    /// Where two names lead to one entry, as on a file system that ignores case or through a second mount of a
    /// folder, an entry that this transfer has brought must not be taken for one that was there and be replaced.
    void Place(const fs::path& dest)
    {
        if (const auto identity = EntryIdentity(Native(dest)))
            m_placed.insert(*identity);
    }

    bool IsPlaced(const fs::path& dest) const
    {
        const auto identity = EntryIdentity(Native(dest));
        return identity && m_placed.contains(*identity);
    }

    TKind m_kind;
    Word m_flags;
    /// The entries that this transfer has put at its targets.
    std::set<std::pair<std::uint64_t, std::uint64_t>> m_placed;
    /// What a move has copied, to take back when it fails, and what it removes when all is copied, in this order.
    std::vector<std::function<void()>> m_takeBack;
    std::vector<std::function<bool()>> m_finish;
};

}  // namespace

void WAFT_DeleteFile(const QString& fileName, Word flags)
{
    WAFT_DeleteFiles({fileName}, flags);
}

void WAFT_DeleteFiles(const QStringList& list, Word flags)
{
    QStringList names = list;
    names.removeAll(QString());
    if (names.isEmpty())
        return;
    const bool toTrash = flags & FOF_ALLOWUNDO;
    const QString what = names.size() == 1 ? u'"' + names.first() + u'"' : Format(_sSeveral, names.size());
    if (!Confirmed(Format(toTrash ? _sAskTrash : _sAskDelete, what), flags))
        return;

    for (const QString& name : std::as_const(names)) {
        const fs::path path = ToPath(name);
        if (!Succeeds([&] { return toTrash ? Desktop::MoveToTrash(ToName(path)) : fs::remove_all(path) > 0; }))
            ReportError(Format(toTrash ? _sCannotTrash : _sCannotDelete, name), flags);
    }
}

void WAFT_CopyFile(const QString& source, const QString& dest, Word flags)
{
    TTransfer(TTransfer::Copy, flags).Run(source, dest);
}

void WAFT_CopyFiles(const QString& destDir, const QStringList& list, Word flags)
{
    TTransfer(TTransfer::Copy, flags).RunInto(destDir, list);
}

void WAFT_MoveFile(const QString& source, const QString& dest, Word flags)
{
    TTransfer(TTransfer::Move, flags).Run(source, dest);
}

void WAFT_MoveFiles(const QString& destDir, const QStringList& list, Word flags)
{
    TTransfer(TTransfer::Move, flags).RunInto(destDir, list);
}

}  // namespace Lumora::WinApiFileTools

#include "GUI/Actions/WinApiFileTools.h"

#include "MiscUnits/FileTools.h"
#include "MiscUnits/FilenameTools.h"
#include "Platform/Desktop/Services.h"
#include "Platform/Runtime/Exception.h"
#include "Platform/Runtime/Text.h"
#include "Platform/Widgets/MessageBoxes.h"

#include <QFile>

#include <algorithm>
#include <filesystem>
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

QString ToName(const fs::path& path)
{
    return QFile::decodeName(path.c_str());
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

bool IsInside(const fs::path& path, const fs::path& folder)
{
    const fs::path outer = fs::canonical(folder);
    const fs::path inner = fs::weakly_canonical(path.parent_path());
    return std::ranges::mismatch(outer, inner).in1 == outer.end();
}

/// One copy or move.
class TTransfer {
public:
    enum TKind { Copy, Move };

    TTransfer(TKind kind, Word flags) : m_kind(kind), m_flags(flags) {}

    void Run(const QString& source, const QString& dest) const
    {
        const fs::path from = ToPath(source);
        const fs::path to = ToPath(dest);
        std::error_code ignored;
        // Only a folder of the same name as the source folder is the source's new place; it merges with it.
        const bool intoFolder =
            dest.endsWith(u'/')
            || (fs::is_directory(to, ignored) && (!IsFolder(from) || to.filename() != from.filename()));
        TransferOrReport(from, intoFolder ? to / from.filename() : to);
    }

    void RunInto(const QString& folder, const QStringList& names) const
    {
        for (const QString& name : names) {
            if (!name.isEmpty())
                TransferOrReport(ToPath(name), ToPath(folder) / ToPath(name).filename());
        }
    }

private:
    void TransferOrReport(const fs::path& source, const fs::path& dest) const
    {
        if (!Succeeds([&] { return !source.empty() && !dest.empty() && Transfer(source, fs::absolute(dest)); }))
            ReportError(Format(m_kind == Move ? _sCannotMove : _sCannotCopy, ToName(source), ToName(dest)), m_flags);
    }

    /// That the user declines is no failure.
    bool Transfer(const fs::path& source, fs::path dest) const
    {
        if (!fs::exists(fs::symlink_status(source)) || (IsFolder(source) && IsInside(dest, source)))
            return false;
        std::error_code ignored;
        // Renaming would only move the file beside itself; a copy may still become a numbered twin.
        if (m_kind == Move && fs::exists(fs::symlink_status(dest)) && fs::equivalent(source, dest, ignored))
            return false;
        if (m_flags & FOF_RENAMEONCOLLISION)
            dest = ToPath(Tools::CheckUnusedFilename(ToName(dest)));

        if (fs::exists(fs::symlink_status(dest))) {
            if (fs::equivalent(source, dest, ignored) || IsFolder(source) != IsFolder(dest))
                return false;
            if (IsFolder(source))
                return TransferFolder(source, dest);
            if (!Confirmed(Format(_sAskOverwrite, ToName(dest)), m_flags))
                return true;
        }

        fs::create_directories(dest.parent_path());
        if (m_kind == Move) {
            std::error_code error;
            fs::rename(source, dest, error);
            if (error != std::errc::cross_device_link)
                return !error;
        }
        return IsFolder(source) ? TransferFolder(source, dest) : TransferFile(source, dest);
    }

    bool TransferFolder(const fs::path& source, const fs::path& dest) const
    {
        std::vector<fs::path> entries(fs::directory_iterator(source), {});
        std::ranges::sort(entries);
        if (fs::create_directory(dest, source))
            fs::permissions(dest, fs::perms::owner_all, fs::perm_options::add);
        for (const fs::path& entry : entries)
            TransferOrReport(entry, dest / entry.filename());
        // What has failed or was declined keeps its folder.
        return m_kind == Copy || !fs::is_empty(source) || fs::remove(source);
    }

    bool TransferFile(const fs::path& source, const fs::path& dest) const
    {
        if (fs::is_symlink(source) || (fs::is_symlink(dest) && fs::is_regular_file(source)))
            fs::remove(dest);
        if (fs::is_symlink(source))
            fs::copy_symlink(source, dest);
        else if (!Tools::CopyFile(ToName(source), ToName(dest)))
            return false;
        return m_kind == Copy || fs::remove(source);
    }

    TKind m_kind;
    Word m_flags;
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

/*
 * Sets up and tears down the library's shared state, and finds files again by their stored names.
 * StartUp() fills the folders first, because the others can be built from HomeDir, and then
 * creates the registry, the settings list and the plug-in manager that use them; ShutDown()
 * releases these before it empties the folders. RelFileName() leaves the work to a TFileSearch,
 * which falls back on HomeDir and so relies on StartUp() having run.
 */
#include "Chore/Core/SlideShowGlobals.h"

#include "Chore/Core/AfterInitialization.h"
#include "Chore/Core/ApplicationName.h"
#include "Chore/Core/ExternalPluginManager.h"
#include "Chore/Core/SlideShowConsts.h"
#include "Platform/Runtime/Files.h"
#include "Platform/Runtime/Random.h"

#include <QStorageInfo>

namespace Lumora::SlideShowGlobals {

constinit QString HomeDir;
constinit QString UserPath;
constinit QString PresetPath;
constinit QString UserPresetPath;
constinit std::unique_ptr<TPlugins> SlideShowPlugins;
constinit std::unique_ptr<TPropertiesList> ProgramProperties;
constinit std::unique_ptr<TExternalPluginManager> PluginManager;
constinit TExternalPluginProperties* ExternalPluginProperties = nullptr;

namespace {

constinit int Order = 1;

QString BelowHome(const QString& name)
{
    return name.startsWith(u'/') ? name : HomeDir + name;
}

// Strips the drive and all delimiters after it, so that the rest can be appended to another
// folder: "C:\Pics\a.jpg" becomes "Pics\a.jpg".
QString WithoutRoot(const QString& name)
{
    qsizetype start = ExtractFileDrive(name).size();
    while (start < name.size() && IsPathDelimiter(name[start]))
        ++start;
    return name.mid(start);
}

/// One search for a stored name. It remembers the places it tried, so that it can try them again ignoring case.
class TFileSearch {
public:
    explicit TFileSearch(const QString& fileName)
        : m_fileName(fileName), m_path(WithoutRoot(fileName)), m_name(ExtractFileName(fileName))
    {
    }

    QString Find(const QString& base)
    {
        // A hit ends the chain at once, so the name that exists is the last one noted in m_tried.
        if (Try({}, m_fileName) || TryFrom(base) || TryFrom(HomeDir))
            return m_tried.back();
        // Case is ignored only after every exact spelling has failed, and in the same order of
        // places.
        for (const QString& candidate : std::as_const(m_tried)) {
            if (QString found = FindIgnoringCase(candidate); FileExists(found))
                return found;
        }
        return {};
    }

private:
    bool TryFrom(const QString& base)
    {
        const bool driveless = ExtractFileDrive(m_fileName).isEmpty();
        // A name with a drive is looked for here by its bare name only; its whole path is tried
        // below the mount point at the end.
        if ((driveless && Try(base, m_path)) || Try(base, m_name))
            return true;
        // The medium's mount point takes the place of a drive. Where no mount is listed for it (in a chroot, say),
        // the file system's root is that medium.
        QString root;
        if (base.startsWith(u'/')) {
            const QString mount = QStorageInfo(base).rootPath();
            root = mount.isEmpty() ? QStringLiteral("/") : IncludeTrailingPathDelimiter(mount);
        }
        // For a driveless name the last try repeats the first, and TryOnce() drops it. If base is
        // not absolute, root stays empty and BelowHome() leads to HomeDir.
        return (driveless && Try(root, m_path)) || Try(root, m_name) || Try(root, m_path);
    }

    bool Try(const QString& folder, const QString& name)
    {
        // The name is tried as stored first, since a backslash is a legal character in file names
        // here.
        return TryOnce(BelowHome(folder + name)) || TryOnce(BelowHome(folder + ToSlashes(name)));
    }

    bool TryOnce(const QString& candidate)
    {
        // A candidate noted earlier has already failed, as the search stops at the first hit.
        if (m_tried.contains(candidate))
            return false;
        m_tried << candidate;
        return FileExists(candidate);
    }

    QString m_fileName;
    QString m_path;
    QString m_name;
    QStringList m_tried;
};

}  // namespace

TProperties* RegisterProgramProperties(const TClass* keyClass, const TClass* propertiesClass, TResourceString category)
{
    // The lambda reads ProgramProperties when it runs, so the list must still exist then.
    AfterInitialization::GetAfterInitialization().AddMethod(
        [=] { ProgramProperties->SetCategory(propertiesClass, category); });
    return ProgramProperties->AddProperties(keyClass, propertiesClass, category);
}

QString SlideShowAppDataDir(bool createDir)
{
    const QString data = SpecialFolder(TSpecialFolder::Data);
    const QString folder = IncludeTrailingPathDelimiter(
        data.isEmpty() ? HomeDir + _sAppDataName.Text()
                       : data + ToSlashes(ApplicationName::ApplicationInfo().AppDataFolderName()));
    if (createDir)
        ForceDirectories(folder);
    return folder;
}

QString RelFileName(const QString& fileName, const QString& baseFileName)
{
    if (fileName.startsWith(u'?'))
        return fileName;
    // A name that ends in a delimiter denotes a folder and is not searched for.
    if (ExtractFileName(fileName).isEmpty())
        return {};
    return TFileSearch(fileName).Find(ExtractFilePath(baseFileName));
}

int NextOrder()
{
    // The sum is made in 64 bits, so the counter stays at the largest int instead of overflowing.
    return Order = Saturate(Int64(Order) + 1);
}

void StartUp()
{
    Randomize();
    Order = 1;
    HomeDir = ExtractFilePath(ProgramFileName());
    UserPath = SlideShowAppDataDir(false);
    PresetPath = HomeDir + "Presets/";
    UserPresetPath = UserPath + "Presets/";
    SlideShowPlugins = std::make_unique<TPlugins>();
    ProgramProperties = std::make_unique<TPropertiesList>();
    PluginManager = std::make_unique<TExternalPluginManager>(*SlideShowPlugins);
    ExternalPluginProperties =
        RegisterProgramProperties<TExternalPluginProperties>(SlideShowConsts::_sMainPropertiesCategory);
}

void ShutDown()
{
    // The manager was given a reference to the registry, so it goes before SlideShowPlugins.
    PluginManager.reset();
    ExternalPluginProperties = nullptr;
    ProgramProperties.reset();
    SlideShowPlugins.reset();
    for (QString* folder : {&UserPresetPath, &PresetPath, &UserPath, &HomeDir})
        folder->clear();
}

}  // namespace Lumora::SlideShowGlobals

/*
 * Checks the plug-in registry with small classes and the loading of packages with a compiled
 * sample package. Loading walks a folder, registers what the packages bring and notes the ones
 * that failed. Exclusions go from PluginManager into ExternalPluginProperties, and the next load
 * compares them with the files. The package tests change the library's global state, so their
 * fixture restarts it after each one.
 */
#include "Chore/Core/Plugins.h"

#include "Chore/Core/ExternalPluginManager.h"
#include "Chore/Core/LoadPluginsUnit.h"
#include "Chore/Core/QBFStream.h"
#include "Chore/Core/SlideShowGlobals.h"
#include "Lumora.h"
#include "Platform/Runtime/FileStream.h"
#include "Platform/Runtime/Files.h"
#include "Tests/Support/Sandbox.h"
#include "Tests/Support/Testing.h"

#include <QFile>

namespace Lumora::Testing {
namespace {

using namespace SlideShowGlobals;
using LoadPluginsUnit::LoadPlugins;

class TZebra : public TPlugin {
    LUMORA_CLASS(TZebra, TPlugin)
public:
    QString Caption() const override { return "Zebra"; }
};

// Inherits the caption "Zebra", so it shares its caption with TZebra and also shows up where
// TZebra is asked for.
class TFoal : public TZebra {
    LUMORA_CLASS(TFoal, TZebra)
};

class TApe : public TPlugin {
    LUMORA_CLASS(TApe, TPlugin)
public:
    QString Caption() const override { return "Affe"; }
};

QString Names(const TPluginList& plugins)
{
    QStringList names;
    for (const auto& item : plugins)
        names << item->PluginClass()->Name();
    return names.join(u' ');
}

TEST(PluginRegistry, KeepsOrderAndOneInstancePerClass)
{
    TPlugins plugins;
    // TFoal comes twice, but the second registration adds no item and moves nothing.
    for (const TClass* type : {TFoal::Class(), TApe::Class(), TZebra::Class(), TFoal::Class()})
        plugins.RegisterPlugin(type);
    EXPECT_EQ(Names(plugins), "TFoal TApe TZebra");
    // A selection by class includes derived classes and keeps the order of registration.
    EXPECT_EQ(Names(plugins.GetPlugins(TZebra::Class())), "TFoal TZebra");

    // Made through a selection that is gone by the next line.
    const TGuardedPtr<TPlugin> zebra = plugins.GetPlugins(TZebra::Class()).GetListItem(1).GetPlugin();
    EXPECT_EQ(plugins.FindPluginByName(u"tzebra")->GetPlugin(), zebra.get());

    // Captions and class names ask for the same order here, and TFoal was already ahead of TZebra,
    // whose caption is equal.
    plugins.Sort();
    EXPECT_EQ(Names(plugins), "TApe TFoal TZebra");
    plugins.UnregisterPlugin(TZebra::Class());
    // The registry owns the instance: unregistering destroys it, which empties the guarded
    // pointer.
    EXPECT_FALSE(zebra);
    EXPECT_THROW(plugins.GetListItem(2), EListError);
}

TEST(PluginRegistry, FindsAClassOnlyWhenRegisteredAsOneAndOfTheExpectedBase)
{
    TPlugins plugins;
    plugins.RegisterPlugin(TApe::Class());
    plugins.RegisterPluginAndClass(TFoal::Class());
    // RegisterPlugin alone lists the plug-in but does not make its class findable by name.
    EXPECT_EQ(plugins.FindClass(u"TApe", TPlugin::Class()), nullptr);
    EXPECT_EQ(plugins.FindClass(u"TFOAL", TZebra::Class()), TFoal::Class());
    EXPECT_EQ(plugins.FindClass(u"TFoal", TApe::Class()), nullptr);
    EXPECT_TRUE(CreateByName<TZebra>(u"TFoal"));
    // Undoes the class registration too, so creating by name fails afterwards.
    plugins.UnregisterPlugin(TFoal::Class());
    EXPECT_FALSE(CreateByName<TZebra>(u"TFoal"));
}

TEST(ExternalPluginProperties, StoresTheExcludeListAsOneTextInASubChunk)
{
    TExternalPluginProperties settings;
    settings.ExcludeList = {"/p/a.bpl\t1\t2", "/p/b.bpl\t3\t4"};
    TMemoryStream memory;
    ASSERT_TRUE(settings.SaveToStream(memory, SlideShowFileFormat, SlideShowFileFormatVersion));
    // Each line has 12 characters plus CR LF, so the text takes 28 bytes (1C). The sub-chunk
    // counts its own length field as well: 4 + 4 + 28 = 36 (24).
    EXPECT_EQ(memory.Data(), Hex("24000000 1C000000") + "/p/a.bpl\t1\t2\r\n/p/b.bpl\t3\t4\r\n");

    TExternalPluginProperties read;
    memory.SetPosition(0);
    ASSERT_TRUE(read.LoadFromStream(memory, SlideShowFileFormat, SlideShowFileFormatVersion));
    EXPECT_EQ(read.ExcludeList, settings.ExcludeList);
    TMemoryStream cut(memory.Data().chopped(1));
    EXPECT_FALSE(read.LoadFromStream(cut, SlideShowFileFormat, SlideShowFileFormatVersion));
}

// Gives each test its own folder. TearDown clears the switch that makes the sample fail and
// restarts the library, so no package stays registered for the next test.
class Packages : public testing::Test {
protected:
    void TearDown() override
    {
        qunsetenv("SAMPLE_PACKAGE_FAILS");
        Lumora::ShutDown();
        StartLibrary();
    }

    static bool Registered() { return GetClass(u"TPackagedPlugin", TPlugin::Class()); }

    const QByteArray m_package = ReadFileBytes(HomeDir + "sample-package.bpl");
    TTempFolder m_folder;
};

TEST_F(Packages, RegisterUntilShutdownAndBrokenOnesStopNothing)
{
    const QString text = m_folder.Write("a.bpl", "no package");
    const QString cut = m_folder.Write("b.bpl", m_package.left(4096));
    // Subfolders are searched and the extension may have any case; notes.txt is passed over
    // without counting as a failure.
    m_folder.Write("More/Sample.BPL", m_package);
    m_folder.Write("notes.txt");

    // The second round proves that a package can be loaded again after a shutdown.
    for (int run = 0; run < 2; ++run) {
        // False reports the two broken files, though the good package beside them was loaded.
        EXPECT_FALSE(LoadPlugins(m_folder.Path()));
        EXPECT_EQ(PluginManager->FailedPackages(), text + "\r\n" + cut);
        const TClass* type = SlideShowPlugins->FindClass(u"TPackagedPlugin", TPlugin::Class());
        ASSERT_TRUE(type);
        EXPECT_EQ(type->Create<TPlugin>()->Caption(), "Aus dem Paket");
        EXPECT_TRUE(ProgramProperties->GetProperties("TPackagedProperties"));

        Lumora::ShutDown();
        EXPECT_FALSE(Registered());
        StartLibrary();
    }
}

TEST_F(Packages, OneThatThrowsHasFailedAndLeavesNothingRegistered)
{
    // The sample throws after it has registered its plug-in class, so the loader has to take that
    // registration back.
    qputenv("SAMPLE_PACKAGE_FAILS", "1");
    const QString package = m_folder.Write("Sample.bpl", m_package);
    EXPECT_FALSE(LoadPlugins(m_folder.Path()));
    EXPECT_EQ(PluginManager->FailedPackages(), package);
    EXPECT_FALSE(Registered());
}

TEST_F(Packages, StayExcludedUntilTheirFileChanges)
{
    const QString package = m_folder.Write("Sample.bpl", m_package);
    // The file must exist while it is excluded, because the entry records its age and size.
    const QString gone = m_folder.Write("Gone.bpl");
    for (const QString& file : {package, gone, package})
        PluginManager->ExcludePackage(file);
    // The result is a position: the package is 0 and this file 1, whatever the case of the path.
    EXPECT_EQ(PluginManager->PackageExcluded(gone.toUpper()), 1);
    ExternalPluginProperties->UpdateFromPluginManager(*PluginManager);
    // Sends the list through a clone, so the check below also covers copying.
    ExternalPluginProperties->Assign(*ExternalPluginProperties->Clone());
    QFile::remove(gone);

    // An excluded package is no failure. Loading also drops the entry of the deleted file and
    // leaves the repeated package listed once.
    EXPECT_TRUE(LoadPlugins(m_folder.Path()));
    EXPECT_FALSE(Registered());
    EXPECT_EQ(ExternalPluginProperties->ExcludeList,
              QStringList{Format("%s\t%d\t%d", package, FileAge(package), m_package.size())});

    // One more byte changes the size, so the entry no longer fits: the package loads and its
    // exclusion is removed.
    m_folder.Write("Sample.bpl", m_package + '\0');
    EXPECT_TRUE(LoadPlugins(m_folder.Path()));
    EXPECT_TRUE(Registered());
    EXPECT_TRUE(ExternalPluginProperties->ExcludeList.isEmpty());
}

}  // namespace
}  // namespace Lumora::Testing

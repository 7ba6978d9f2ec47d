/*
 * Checks the bytes that the clipboard and drag formats write and what they make of damaged ones. A
 * format is filled by a Set call, its payload is compared or altered at fixed offsets, and a Get
 * call rebuilds the content from it. Copies come back as a list of their own, whereas references
 * must lead to objects still alive in this process. The first test needs the separate
 * clipboard-peer program, which does its copying and pasting in two processes.
 */
#include "Chore/Core/QBFStream.h"
#include "Chore/Core/SlideShowGlobals.h"
#include "Chore/Document/DummySlideShowObject.h"
#include "Chore/Document/SlideShowClipboard.h"
#include "Chore/Document/SlideShowDataFormats.h"
#include "Chore/Document/ToolBoxPresets.h"
#include "Tests/Support/Documents.h"
#include "Tests/Support/Testing.h"

#include <QMimeData>
#include <QProcess>

namespace Lumora::Testing {
namespace {

using namespace SlideShowClipboard;

// The header itself is 32 bytes long. Its size field, 0x30, also counts the 16 bytes that follow:
// a 12-byte chunk head and a zero count, or a count and three 4-byte references.
QByteArray HeaderOf48Bytes()
{
    return "QBFM" + Hex("30000000 02000100 01050000 00000000 05030000 3000000000000000");
}

TEST(DataFormats, ObjectsCopiedInOneProcessPasteInAnother)
{
    QProcess peers;
    peers.start("xvfb-run", {"-a", SlideShowGlobals::HomeDir + "clipboard-peer"});
    ASSERT_TRUE(peers.waitForFinished(120'000));
    EXPECT_EQ(QString(peers.readAllStandardOutput()), "Ł G(B C)\nG(B C), 0 live objects, /Fotos/Łódź #1.jpg\n")
        << peers.readAllStandardError().toStdString();
}

TEST(DataFormats, CarryCopiesBehindAHeaderThatCountsNoChunks)
{
    const TRegistration registration{TDummySlideShowObject::Class()};
    TSlideShowObjectDataFormat format;
    TSlideShow show;
    EXPECT_FALSE(format.GetObjects());
    format.SetObjects(show.Objects);
    EXPECT_EQ(format.Payload, HeaderOf48Bytes() + "CHNK" + Hex("02040000 10000000 00000000"));

    AddObjects(show.Objects, "A G(B C)");
    format.SetObjects(show.Objects);
    const auto copies = format.GetObjects();
    EXPECT_EQ(Outline(*copies), "A G(B C)");
    EXPECT_EQ(copies->First()->FindOwnerSlideShow(), nullptr);

    // The missing byte belongs to C, the last object stored. Only C is lost, and the group keeps
    // B.
    format.Payload.chop(1);
    EXPECT_EQ(Outline(*format.GetObjects()), "A G(B)");
    format.Payload[0] = 'X';
    EXPECT_THROW(format.GetObjects(), EQBFError);
}

TEST(DataFormats, ReferencesReachOnlyLiveObjectsOfTheRightKind)
{
    TSlideShow show;
    AddObjects(show.Objects, "A B C");
    TSlideShowObjectRefDataFormat format;
    format.SetObjects(show.Objects);
    EXPECT_EQ(format.Payload.chopped(12), HeaderOf48Bytes() + Hex("03000000"));
    EXPECT_EQ(format.GetObjects().Items(), show.Objects.Items());

    // The newcomer may well get the address of the object that has gone.
    show.Objects.Delete(1);
    AddObjects(show.Objects, "D");
    EXPECT_EQ(ResolveReference(ReferenceTo(show.Objects.Last())), show.Objects.Last());
    EXPECT_EQ(Outline(format.GetObjects()), "A C");

    // The count lies at offset 32 and the references at 36, 40 and 44. The first now names
    // something alive but of the wrong kind, the second still names the deleted B, and the third
    // becomes an arbitrary number.
    qToLittleEndian(ReferenceTo(&show), format.Payload.data() + 36);
    format.Payload.replace(44, 4, Hex("EFBEADDE"));
    EXPECT_TRUE(format.GetObjects().Empty());
    // A count beyond what the payload can hold throws, unlike a single reference that leads
    // nowhere, which is just left out.
    format.Payload.replace(32, 4, Hex("FFFFFF7F"));
    EXPECT_THROW(format.GetObjects(), EQBFError);
}

TEST(DataFormats, TellADragFromTheOwnDocument)
{
    TSlideShow own;
    TSlideShow other;
    const auto comesFromOwn = [&](Cardinal handle, TSlideShow* sender) {
        QMimeData data;
        TApplicationHandleDataFormat program;
        TSlideShowPointerDataFormat document;
        program.SetHandle(handle);
        program.SetData(data);
        document.SetSlideShow(sender);
        document.SetData(data);
        return ComesFromSlideShow(&data, &own);
    };
    EXPECT_TRUE(comesFromOwn(ApplicationHandle(), &own));
    EXPECT_FALSE(comesFromOwn(ApplicationHandle(), &other));
    // The document pointer matches here, but a pointer means nothing in another program, so the
    // handle has to match as well.
    EXPECT_FALSE(comesFromOwn(ApplicationHandle() + 1, &own));

    QMimeData damaged;
    damaged.setData("Application.Handle", "x");
    EXPECT_FALSE(ComesFromSlideShow(&damaged, &own));
}

TEST(DataFormats, CarryAPreset)
{
    TToolBoxPreset preset;
    preset.Filename = "/presets/Gold.qox";
    TToolBoxPresetDataFormat format;
    format.SetPreset(preset);
    const auto copy = format.GetPreset();
    EXPECT_EQ(copy->Filename, preset.Filename);
    EXPECT_TRUE(copy->Objects->Empty());

    RegisterSlideShowClipboardFormats();
    EXPECT_EQ(format.GetClipboardFormat(), RegisterClipboardFormat("QSXToolBoxPreset"));
}

TEST(DataFormats, FileListBlocksLoseNoCharacter)
{
    const auto read = [](const QByteArray& block) {
        QStringList files;
        GetFilesFromHGlobal(block, files);
        return files;
    };
    const QByteArray narrow = SetFilesToHGlobal({"ä", "b"});
    // 0x14 is 20, the offset of the first name, since 4 + 8 + 4 + 4 bytes precede it. Each name
    // ends with a zero, and one more zero ends the list.
    EXPECT_EQ(narrow, Hex("14000000 0000000000000000 00000000 00000000 E400 6200 00"));
    EXPECT_EQ(read(narrow), (QStringList{"ä", "b"}));
    EXPECT_EQ(read(SetFilesToHGlobal({"a", "Āb"})), (QStringList{"a", "Āb"}));
    // Without its last two bytes the block stops right after b, and a name that lacks its closing
    // zero is dropped.
    EXPECT_EQ(read(narrow.chopped(2)), QStringList{"ä"});
    EXPECT_TRUE(read(Hex("FFFFFFFF") + narrow).isEmpty());
}

}  // namespace
}  // namespace Lumora::Testing

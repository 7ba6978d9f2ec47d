/*
 * Checks how picture formats are listed in a file filter, how saving treats a file that already
 * exists, and how the option dialogs change a save plug-in. Options are compared as bytes:
 * OptionsOf writes them to memory, and the expected record is spelled out in hexadecimal. A dialog
 * test first queues its clicks with InNextDialog and then makes the call that shows the dialog,
 * which blocks until one of those clicks closes it. Edited options are read from a clone, so
 * copying them is tested as well.
 */
#include "Chore/Core/QBFStream.h"
#include "Media/JPEGCompressPrefsForm.h"
#include "Media/JPEGCompressionDlg.h"
#include "Media/JPEGOptionsFrame.h"
#include "Media/PicFormatSaveJPEG.h"
#include "Media/PicFormatSaveSimpleJPG.h"
#include "MiscUnits/TarvoSpinEdit.h"
#include "Tests/Support/Pictures.h"
#include "Tests/Support/Testing.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QTimer>

namespace Lumora::Testing {

namespace {

QByteArray OptionsOf(const TPicFormatSavePlugin& plugin)
{
    TMemoryStream memory;
    TQBFStream stream(memory, ssSimpleStream);
    EXPECT_TRUE(plugin.SaveOptions(stream));
    return memory.Data();
}

// The timer fires once an event loop runs, here that of the modal dialog, so this must be called
// before the dialog is shown. Whatever the function captures by reference has to live until the
// dialog closes. A dialog of another type makes the cast throw std::bad_cast.
template <typename Dialog>
void InNextDialog(std::function<void(Dialog&)> act)
{
    QTimer::singleShot(0, [act] { act(dynamic_cast<Dialog&>(*QApplication::activeModalWidget())); });
}

}  // namespace

TEST(SavePlugins, ListTakesFormatsOnlyAndBuildsTheirFilter)
{
    TFileFormatPluginList list;
    list.RegisterPlugin(TPlugin::Class());
    // A plug-in that is no file format is not listed, so neither masks nor entries follow the
    // caption.
    EXPECT_EQ(list.CreateFilter(true), "Alle unterstützten Dateiformate||");
    list.RegisterPlugin(TPicFormatSaveJPEGPlugin::Class());
    EXPECT_EQ(list.CreateFilter(true), "Alle unterstützten Dateiformate|*.jpg;*.jpeg|JPEG (*.jpg;*.jpeg)|*.jpg;*.jpeg");
    list.RegisterPlugin(TPicFormatSaveSimpleJPGPlugin::Class());
    // Both formats take this extension, and the one registered first is found, whatever the case
    // of the letters. The search wants the extension with its dot, not a mask.
    EXPECT_EQ(list.FindFileExt(".JPEG")->PluginClass(), TPicFormatSaveJPEGPlugin::Class());
    EXPECT_EQ(list.FindFileExt("*.jpg"), nullptr);

    // The dot in the folder's name must not pass for the start of an extension.
    EXPECT_EQ(TPicFormatSaveJPEGPlugin().CorrectFileExt("C:\\a.b\\c"), "C:\\a.b\\c.jpg");
    EXPECT_THROW(TPicFormatSavePlugin().Caption(), EListError);

    // A format without extensions has an entry of its own, but adds nothing to the masks of all formats,
    // wherever it stands in the list.
    const TClass* bare = TFileFormatPlugin::Class();
    const TClass* jpeg = TPicFormatSaveJPEGPlugin::Class();
    const TClass* simple = TPicFormatSaveSimpleJPGPlugin::Class();
    // The bare format's entry is an empty caption, a bar and an empty mask. With a separator on
    // either side that makes three bars in a row; at the end of the list only one separator
    // precedes it, which makes two.
    const struct {
        std::vector<const TClass*> classes;
        QString filter;
    } cases[] = {
        {{bare, jpeg}, "Alle unterstützten Dateiformate|*.jpg;*.jpeg|||JPEG (*.jpg;*.jpeg)|*.jpg;*.jpeg"},
        {{jpeg, bare, simple},
         "Alle unterstützten Dateiformate|*.jpg;*.jpeg;*.jpg;*.jpeg|JPEG (*.jpg;*.jpeg)|*.jpg;*.jpeg|||JPEG "
         "(*.jpg;*.jpeg)|*.jpg;*.jpeg"},
        {{jpeg, bare}, "Alle unterstützten Dateiformate|*.jpg;*.jpeg|JPEG (*.jpg;*.jpeg)|*.jpg;*.jpeg||"},
    };
    for (const auto& [classes, filter] : cases) {
        TFileFormatPluginList formats;
        for (const TClass* pluginClass : classes)
            formats.RegisterPlugin(pluginClass);
        EXPECT_EQ(formats.CreateFilter(true), filter);
    }
}

TEST(SavePlugins, ReplaceAFileOnlyOnSuccess)
{
    const TTempFolder folder;
    const QString name = folder.Write("a.jpg", "old");
    TPicFormatSaveJPEGPlugin plugin;
    TBitmap empty;
    EXPECT_FALSE(plugin.SaveBitmap(name, empty));
    TBitmap bitmap(TBitmap32(9, 9, clBlue32));
    {
        // The block ends before the save below, which has to succeed with the same name and
        // bitmap.
        const TFullDisk full(10);
        EXPECT_FALSE(plugin.SaveBitmap(name, bitmap));
    }
    EXPECT_EQ(ReadFileBytes(name), "old");
    EXPECT_EQ(bitmap.PixelFormat(), pf24bit);

    EXPECT_TRUE(plugin.SaveBitmap(name, bitmap));
    TJPEGImage saved(ReadFileBytes(name));
    TPicFormatSaveSimpleJPGPlugin simple;
    simple.Progressive = true;
    EXPECT_TRUE(simple.SaveGraphic(name, saved));
    // Loaded again so that the flag and the pixels come from the file just written, not from the
    // object that was saved.
    saved.LoadFromFile(name);
    EXPECT_TRUE(saved.ProgressiveEncoding);
    EXPECT_THAT(saved.ToBitmap().Pixel(8, 8), IsAbout(clBlue));
}

TEST(SavePlugins, FrameEditsTheOptionsAndCancelUndoesNothing)
{
    TPicFormatSaveJPEGPlugin plugin;
    // The four bytes after the first are the quality, low byte first: 32000000 is 50.
    EXPECT_EQ(OptionsOf(plugin), Hex("02 32000000 02 01 00000000 00 01"));
    int changes = 0;
    InNextDialog<TPicFormatOptionsDialog>([&](TPicFormatOptionsDialog& dialog) {
        auto& frame = dynamic_cast<TJPEGOptionsFrame&>(*dialog.MainPanel->children().first());
        frame.OnChange = [&](TObject*) { ++changes; };
        frame.QualityTrackBar->setValue(20);
        EXPECT_EQ(frame.QualityEdit->Value(), 20);
        frame.QualityEdit->stepBy(1);
        EXPECT_EQ(frame.QualityTrackBar->value(), 21);
        frame.SmoothEdit->stepBy(5);
        frame.ColorSpaceComboBox->setCurrentText("CMYK");
        frame.DCTComboBox->setCurrentText("Schnell");
        frame.ProgressiveCheck->click();
        frame.OptimalHuffmanCheck->click();
        dialog.CancelBtn->click();
    });
    EXPECT_FALSE(plugin.ShowOptionsDialog(nullptr, nullptr));
    // Seven edits make seven changes. The track bar and the quality edit follow each other, but a
    // step in one still counts once.
    EXPECT_EQ(changes, 7);
    // The edits go straight into the plug-in, so they outlast the cancelled dialog. The quality
    // 15000000 is 21, from 20 on the track bar and one step in the edit; 05000000 comes from the
    // five steps in SmoothEdit.
    EXPECT_EQ(OptionsOf(*plugin.Clone()), Hex("03 15000000 01 00 05000000 01 01"));
    // Nothing is queued to close a dialog here, so the base class has to return true without
    // showing one.
    EXPECT_TRUE(TPicFormatSavePlugin().ShowOptionsDialog(nullptr, nullptr));
}

TEST(JPEGCompressionDlg, PreviewsOnRequestOrOnEveryChange)
{
    TPicFormatSaveSimpleJPGPlugin plugin;
    EXPECT_EQ(OptionsOf(plugin), Hex("00 50"));
    InNextDialog<TJPEGCompressPrefsForm>([](TJPEGCompressPrefsForm& form) {
        // The track bar runs against the quality, and the two add up to 101: the stored 0x50,
        // which is 80, shows as 21%, and 91 on the bar below is stored as 0x0A, which is 10.
        EXPECT_EQ(form.PercentLabel->text(), "21%");
        form.TrackBar->setValue(1);
        EXPECT_EQ(form.KBLabel->text(), "");
        form.PreviewBtn->click();
        const QString first = form.KBLabel->text();
        EXPECT_THAT(first.toStdString(), testing::MatchesRegex("[0-9]+,[0-9][0-9] % kleiner"));
        form.PreviewCheck->click();
        EXPECT_FALSE(form.PreviewBtn->isEnabled());
        form.TrackBar->setValue(91);
        EXPECT_NE(form.KBLabel->text(), first);
        form.ProgressiveCheck->click();
        form.OKBtn->click();
    });
    EXPECT_TRUE(plugin.ShowOptionsDialog(nullptr, nullptr));
    EXPECT_EQ(OptionsOf(*plugin.Clone()), Hex("01 0A"));
    // The record has two bytes, for the progressive flag and the quality. The preview choice is
    // kept in the plug-in only.
    EXPECT_TRUE(plugin.AutoPreview);
}

TEST(JPEGCompressionDlg, ChangesThePictureOnlyOnOKAndWhenAskedTo)
{
    struct TCase {
        bool AutoSet, Accept;
        int Chosen, OfPicture;
    };
    // AutoSetCompression works both ways: SetJPEG takes over the picture's 90 instead of leaving
    // the default 70, and OK writes the chosen 10 back. Without it OK changes only the dialog's
    // own value. Cancel keeps the 50 set before the form was shown, and the picture keeps its 90.
    for (const TCase& test : {TCase{true, true, 10, 10}, {false, true, 10, 90}, {true, false, 50, 90}}) {
        TJPEGImage image(JPEGFile(8, 8));
        TJPEGCompressionDlg dialog;
        dialog.AutoSetCompression = test.AutoSet;
        dialog.SetJPEG(&image);
        EXPECT_EQ(dialog.Compression.Quality, test.AutoSet ? 90 : 70);
        dialog.Compression.Quality = 50;
        InNextDialog<TJPEGCompressPrefsForm>([&](TJPEGCompressPrefsForm& form) {
            form.SetCompressionQuality(10);
            (test.Accept ? form.OKBtn : form.CancelBtn)->click();
        });
        EXPECT_EQ(dialog.Execute(), test.Accept);
        // Letting go of the picture must leave the chosen compression as it is.
        dialog.SetJPEG(nullptr);
        EXPECT_EQ(dialog.Compression.Quality, test.Chosen);
        EXPECT_EQ(image.CompressionQuality, test.OfPicture);
    }
}

}  // namespace Lumora::Testing

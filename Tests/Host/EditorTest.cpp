/*
 * Drives a real editor window over a small saved show and checks that edits, undo, saving and
 * layout agree across document, views and files. The fixture writes two pictures and a show into a
 * temporary folder, then loads that show into a window. Tests act either on the document directly
 * or through simulated mouse and keys on a view, and read the outcome from the show, its undo list
 * or the file on disk. The last test stands apart: it runs the program itself as a child process
 * on a virtual screen and works it by key presses and window titles.
 */
#include "Chore/Document/DummySlideShowObject.h"
#include "Chore/Document/GroupingObjects.h"
#include "Chore/Document/SlideShowProperties.h"
#include "Chore/Document/SupportedFileFormats.h"
#include "GUI/Controls/PropertyFrames.h"
#include "GUI/Views/CatalogView.h"
#include "GUI/Views/MemoViews.h"
#include "Host/Documents.h"
#include "Host/Editor/EditorWindow.h"
#include "Host/Editor/ObjectTreeView.h"
#include "Host/Editor/PreviewView.h"
#include "Host/Editor/SlideBox.h"
#include "Host/Editor/Workspace.h"
#include "Host/Host.h"
#include "Host/StandardPlayer.h"
#include "MiscUnits/TarvoSpinEdit.h"
#include "Objects/Pictures/PicSlideShowObject.h"
#include "Objects/Text/PicTextSoundCompositeSlideShowObject.h"
#include "Objects/Transitions/TransitionPlugin.h"
#include "Platform/Runtime/FileStream.h"
#include "Platform/Runtime/Files.h"
#include "Platform/Runtime/Registry.h"
#include "Tests/Host/VirtualScreen.h"
#include "Tests/Support/Documents.h"
#include "Tests/Support/MessageBoxes.h"
#include "Tests/Support/Pictures.h"

#include <QPlainTextEdit>

namespace Lumora::Testing {
namespace {

using testing::ElementsAre;

/// A window with a document of two pictures, whose names are stored without a folder.
class Editor : public testing::Test {
protected:
    // Classes and formats are registered before objects are created from file names, and the show
    // is saved before OpenWindow loads it. The window therefore works on a loaded document, not on
    // the local show.
    Editor()
    {
        SlideShowGlobals::SlideShowPlugins->RegisterPluginsAndClasses(HostClasses());
        SupportedFileFormats::BuildSlideShowObjectFormats();
        TSlideShow show;
        for (const char* name : {"a.jpg", "b.jpg"}) {
            Folder.Write(name, JPEGFile(160, 120));
            show.Objects.Add(Documents::CreateObject(name));
        }
        show.SaveToFile(FileName);
        OpenWindow();
    }

    // The window goes first, while the classes its document uses are still registered. The
    // settings key is deleted so that a layout stored by one test does not shape the window of the
    // next.
    ~Editor() override
    {
        Window.reset();
        TRegistry().DeleteKey(SettingsKey);
        SlideShowGlobals::SlideShowPlugins->UnregisterPlugins(HostClasses());
    }

    void OpenWindow()
    {
        // When a window is already held, the file is loaded before emplace destroys the old window
        // and builds the new one.
        Window.emplace(Documents::Load(FileName));
        QCoreApplication::processEvents();
    }

    TOpenDocument& Document() { return Window->Document; }
    TSlideShow& Show() { return Document().Show(); }

    template <typename View>
    View* Find()
    {
        // The cast is unchecked, so View must be the type that its Class() names. A null result
        // stays null, which RemembersItsLayout relies on for a hidden view.
        return static_cast<View*>(Window->Workspace->FindViewClass(View::Class()));
    }

    QStringList Captions()
    {
        QStringList captions;
        for (const TSlideShowObject* object : Show().Objects)
            captions << object->ObjectCaption();
        return captions;
    }

    bool WaitForThumbnails()
    {
        return QTest::qWaitFor([&] { return Document().Thumbnails.Idle(); }, Patience);
    }

    // Order matters here: FileName is initialised from Folder, and Window, declared last, is
    // destroyed before the folder its document lives in.
    TTempFolder Folder;
    QString FileName = Folder.Path("show.qsx");
    std::optional<TEditorWindow> Window;
};

TEST_F(Editor, ThumbnailsArriveWithoutModifyingAndSurviveDeletions)
{
    ASSERT_TRUE(WaitForThumbnails());
    EXPECT_TRUE(dynamic_cast<IThumbnail&>(*Show().Objects.Last()).ThumbNail(0, 0));
    EXPECT_FALSE(Show().Modified());

    Document().InsertPaths({Folder.Path()});
    // Events are processed but thumbnails are not waited for, so the deletion can meet pictures
    // whose thumbnails are still being made. The queue must become idle all the same.
    QCoreApplication::processEvents();
    Document().DeleteSelection();
    EXPECT_TRUE(WaitForThumbnails());
}

TEST_F(Editor, ListEditsAreUndoStepsThatEveryViewFollows)
{
    Window->SelectObject(Show().Objects.First(), true);
    Document().CopySelection();
    Document().DeleteSelection();
    EXPECT_TRUE(Show().Modified());
    EXPECT_EQ(Document().ActiveObject(), nullptr);

    Document().Paste();
    // Pasting puts the copy at the end: "a, b" becomes "b" by the deletion and "b, a" by the
    // paste.
    EXPECT_THAT(Captions(), ElementsAre("b.jpg", "a.jpg"));
    EXPECT_EQ(Document().ActiveObject(), Show().Objects.Last());
    EXPECT_EQ(Find<TCatalogView>()->GetFirstSelected(), Show().Objects.Last());
    EXPECT_EQ(Find<TObjectTreeView>()->GetFirstSelected(), Show().Objects.Last());

    // The flag is cleared first so that the last check proves that undoing sets it. Two undos are
    // needed, one for the paste and one for the deletion, and && stops at the first that fails.
    Show().SetModified(false);
    EXPECT_TRUE(Document().Undo() && Document().Undo());
    EXPECT_THAT(Captions(), ElementsAre("a.jpg", "b.jpg"));
    EXPECT_TRUE(Show().Modified());
}

TEST_F(Editor, APreviewGestureIsOneUndoStepIfItChangesSomething)
{
    auto& picture = dynamic_cast<TBaseBitmapSlideShowObject&>(*Show().Objects.First());
    Window->SelectObject(&picture, true);
    TSlideBox* box = Find<TPreviewView>()->SlideBox;
    const QPoint centre = box->rect().center();
    // The comparison is approximate because JPEG compression does not keep colours exactly.
    EXPECT_THAT(WinColor(box->grab().toImage().pixel(centre)), IsAbout(clRed));
    // A press and release without movement changes nothing, so it must leave the show unmodified.
    QTest::mouseClick(box, Qt::LeftButton, {}, centre);
    EXPECT_FALSE(Show().Modified());

    // Three moves between one press and one release must be merged into a single step, so that one
    // undo takes back the whole drag of 30 pixels.
    QTest::mousePress(box, Qt::LeftButton, {}, centre);
    for (const int way : {10, 20, 30})
        QTest::mouseMove(box, centre + QPoint(way, 0));
    QTest::mouseRelease(box, Qt::LeftButton, {}, centre + QPoint(30, 0));
    EXPECT_GT(picture.Placement().Left, 0);
    EXPECT_EQ(Show().UndoList.Steps().size(), 1);
    Document().Undo();
    // The reference taken before the gesture is read again here, so undo has to restore the values
    // within the same object.
    EXPECT_EQ(picture.Placement().Left, 0);
}

TEST_F(Editor, ATransitionsDurationReachesTheDocumentAndCanBeUndone)
{
    auto& picture = dynamic_cast<TPicTextSoundCompositeSlideShowObject&>(*Show().Objects.First());
    const int duration = picture.Transition()->Duration;
    Window->SelectObject(&picture, true);
    TTarvoSpinEdit* field = Find<TPreviewView>()->TransitionFrame->DurationEdit;
    QTest::keyClick(field, Qt::Key_Up);
    // The document counts milliseconds and the field seconds: one key press adds 500 ms, so 2000
    // would become 2500 while the field goes from 2 to 2.5.
    EXPECT_EQ(picture.Transition()->Duration, duration + 500);
    EXPECT_TRUE(Document().Undo());
    // The view has to follow the undo too, and with nothing left to undo, the key press was a
    // single step.
    EXPECT_EQ(field->Value(), duration / 1000.0);
    EXPECT_FALSE(Show().UndoList.UndoAvailable());
}

TEST_F(Editor, UndoWorksFromWithinTheKeywords)
{
    Window->SelectObject(Show().Objects.First(), true);
    auto* memo = Find<TIKeywordsView>()->findChild<QPlainTextEdit*>();
    memo->setFocus();
    // Focus may arrive only after further events, and the window has to have it before the keys
    // are typed.
    ASSERT_TRUE(QTest::qWaitFor([&] { return memo->hasFocus(); }, Patience));
    QTest::keyClicks(memo, "ab");
    QTest::keyClick(memo, Qt::Key_Z, Qt::ControlModifier);
    // Each letter is a step of its own, so "ab" makes two and Ctrl+Z leaves "a" and one step. A
    // QPlainTextEdit has its own undo by default; the step count shows that the key reached the
    // document's list instead.
    EXPECT_EQ(memo->toPlainText(), "a");
    EXPECT_EQ(Show().UndoList.Steps().size(), 1);
}

TEST_F(Editor, UnsavedWorkIsLostOnlyWithConsent)
{
    const QByteArray saved = ReadFileBytes(FileName);
    Document().InsertPaths({Folder.Path("a.jpg")});
    // Cancel must stop both ways of losing the unsaved insertion: closing the window and opening
    // another show in it.
    TMessageBoxRecorder boxes(mrCancel);
    EXPECT_FALSE(Window->close());
    EXPECT_EQ(Window->OpenSlideShowFile(FileName), marCancel);

    boxes.Answer = mrYes;
    {
        // Saving fails only while this object lives, hence the inner block. The consent to save
        // must then not close the window, and the file must keep its former bytes.
        const TFullDisk full(10);
        EXPECT_FALSE(Window->close());
    }
    EXPECT_EQ(boxes.Shown.back().Type, mtError);
    EXPECT_EQ(ReadFileBytes(FileName), saved);
    EXPECT_TRUE(Window->close());
    // The two original pictures and the inserted one make three.
    EXPECT_EQ(Documents::Load(FileName)->Objects.Count(), 3);
}

TEST_F(Editor, FilesAreStillFoundAfterRenamingAndAfterSavingElsewhere)
{
    TStoredNames& names = Document().StoredNames();
    // The name is taken by the other picture, so the renaming is refused and the next one still
    // starts from "a.jpg".
    EXPECT_FALSE(names.RenameFile(Folder.Path("a.jpg"), "b.jpg"));
    EXPECT_TRUE(names.RenameFile(Folder.Path("a.jpg"), "c.jpg"));
    const TTempFolder elsewhere;
    // The folder "missing" does not exist. A failed save must leave the stored names as they were,
    // relative to the old place.
    EXPECT_FALSE(names.SaveAs(elsewhere.Path("missing/moved.qsx")));
    EXPECT_EQ(dynamic_cast<IFilename&>(*Show().Objects.First()).GetRawFilename(), "c.jpg");

    ASSERT_TRUE(names.SaveAs(elsewhere.Path("moved.qsx")));
    const auto moved = Documents::Load(elsewhere.Path("moved.qsx"));
    // The show has moved but the picture has not, so the stored name must now lead back to the
    // first folder.
    EXPECT_EQ(dynamic_cast<IFilename&>(*moved->Objects.First()).GetFilename(), Folder.Path("c.jpg"));
}

// The undo steps recorded before the renamings hold "a.jpg" and "b.jpg", which must come back as
// "c.jpg" and "a.jpg". The deletion is recorded afterwards, when "a.jpg" already means the second
// picture, so replacing names without regard to when a step was made would wrongly turn it into
// "c.jpg".
TEST_F(Editor, UndoBringsBackNoOutdatedFileName)
{
    TStoredNames& names = Document().StoredNames();
    // The object is looked up afresh at each call, since undoing a deletion changes what the list
    // holds.
    const auto fileOf = [&](int index) {
        return dynamic_cast<IFilename&>(*Show().Objects.GetItem(index)).GetFilename();
    };
    Show().UndoList.CreateUndo(*Show().Objects.Last(), {}, utModified);
    Show().UndoList.CreateUndo(*Show().Objects.First(), {}, utModified);
    ASSERT_TRUE(names.RenameFile(Folder.Path("a.jpg"), "c.jpg"));
    ASSERT_TRUE(names.RenameFile(Folder.Path("b.jpg"), "a.jpg"));
    Window->SelectObject(Show().Objects.Last(), true);
    Document().DeleteSelection();
    const TTempFolder elsewhere;
    ASSERT_TRUE(names.SaveAs(elsewhere.Path("moved.qsx")));

    // The deletion is the latest step and is undone first, so index 1 exists again by the time it
    // is read.
    while (Show().UndoList.UndoAvailable()) {
        ASSERT_TRUE(Document().Undo());
        EXPECT_EQ(fileOf(0), Folder.Path("c.jpg"));
        EXPECT_EQ(fileOf(1), Folder.Path("a.jpg"));
    }
}

TEST_F(Editor, RemembersItsLayout)
{
    Find<TCatalogView>()->hide();
    QCoreApplication::processEvents();
    // Nothing in the show was modified, so closing asks no question.
    ASSERT_TRUE(Window->close());
    OpenWindow();
    EXPECT_EQ(Find<TCatalogView>(), nullptr);
    EXPECT_NE(Find<TPreviewView>(), nullptr);

    Window->SelectObject(Show().Objects.Last(), true);
    // The catalogue is made only after the selection, so it has to take over the current selection
    // rather than wait for the next change.
    Window->GetPluginView(TCatalogViewPlugin::Class());
    EXPECT_EQ(Find<TCatalogView>()->GetFirstSelected(), Show().Objects.Last());
}

TEST(EditCommand, SavesADocumentAsItWasAndAsItHasBeenChanged)
{
    const TTempFolder folder;
    const TRegistration classes{TStandardSlideShowPlayer::Class(), TCollectionSlideShowObject::Class(),
                                TParallelSlideShowObject::Class(), TDummySlideShowObject::Class()};
    const QString fileName = folder.Path("show.qsx");
    TSlideShow show;
    AddObjects(show.Objects, "A G(B P[C]) D");
    show.SlideShowProperties.DefaultDuration = 1234;
    ASSERT_TRUE(show.SaveToFile(fileName));
    const QByteArray original = ReadFileBytes(fileName);

    TVirtualScreen screen;
    // A settings folder of its own keeps the user's settings from influencing the program, and the
    // program from changing them.
    screen.Environment.insert("XDG_CONFIG_HOME", folder.Path("settings"));
    TChildProcess windowManager;
    screen.Start(windowManager, "openbox", {});
    ASSERT_TRUE(screen.WaitForWindowManager());
    TChildProcess program;
    screen.Start(program, ProgramFile(), {"edit", fileName});
    ASSERT_TRUE(screen.WaitForActiveWindow("show.qsx - Lumora")) << program.readAllStandardError().constData();

    // With the file gone, its reappearance shows that the key press saved it. Equal bytes then
    // show that loading and saving lose nothing, the duration and the nested groups included.
    QFile::remove(fileName);
    screen.Press("ctrl+s");
    ASSERT_TRUE(QTest::qWaitFor([&] { return FileExists(fileName); }, Patience));
    EXPECT_EQ(ReadFileBytes(fileName), original);

    screen.Press("End");
    screen.Press("Delete");
    ASSERT_TRUE(screen.WaitForActiveWindow("show.qsx* - Lumora"));
    screen.Press("ctrl+s");
    // Once the asterisk has left the title, the change is saved and quitting has nothing to ask
    // about.
    ASSERT_TRUE(screen.WaitForActiveWindow("show.qsx - Lumora"));
    screen.Press("ctrl+q");
    EXPECT_EQ(program.WaitForExit(), 0);
    EXPECT_EQ(Outline(Documents::Load(fileName)->Objects), "A G(B P[C])");
}

}  // namespace
}  // namespace Lumora::Testing

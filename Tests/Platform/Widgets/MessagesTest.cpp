/*
 * Checks that message boxes show text literally and that window messages keep their order, both
 * with real Qt event processing.
 */
#include "Platform/Widgets/MessageBoxes.h"
#include "Platform/Widgets/WindowMessages.h"
#include "Tests/Support/Testing.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

namespace Lumora::Testing {
namespace {

TEST(MessageBoxes, ShowPlainTextAndReturnTheAnswer)
{
    const TMessageBoxHandler handler = SetMessageBoxHandler({});
    // MessageDlg blocks until the box is answered, so the click is queued first and runs in the
    // box's own event loop.
    QTimer::singleShot(0, [] {
        auto& box = dynamic_cast<QMessageBox&>(*QApplication::activeModalWidget());
        EXPECT_EQ(box.textFormat(), Qt::PlainText);
        EXPECT_EQ(box.text(), "<b>.jpg\nlöschen?");
        box.button(QMessageBox::No)->click();
    });
    EXPECT_EQ(MessageDlg("<b>.jpg\r\nlöschen?", mtConfirmation, mbYesNo), mrNo);
    SetMessageBoxHandler(handler);
}

TEST(WindowMessages, ArriveInOrderUnlessRemoved)
{
    struct : QObject {
        std::vector<qintptr> Received;

        void customEvent(QEvent* event) override
        {
            if (TWindowMessage* message = TWindowMessage::From(event))
                message->Result = Received.emplace_back(message->WParam);
        }
    } receiver;

    for (const int offset : {3, 2, 1, 2})
        PostMessage(&receiver, WM_USER + offset, offset);
    // Sending skips the queue, so 7 comes first, and the result is the element just stored. The
    // removal covers one number and drops both 2s, leaving 3 and 1.
    EXPECT_EQ(SendMessage(&receiver, WM_USER, 7), 7);
    RemovePostedMessages(&receiver, WM_USER + 2, WM_USER + 2);
    QApplication::processEvents();
    EXPECT_THAT(receiver.Received, testing::ElementsAre(7, 3, 1));
}

}  // namespace
}  // namespace Lumora::Testing

/*
 * Replaces the main application with GoogleMock methods, so that a test can expect and answer the
 * calls that code under test makes through the global pointer. The constructor sets that pointer
 * and the destructor has it forgotten, so the mock must outlive the code that uses it.
 */
#pragma once

#include "GUI/Views/SlideShowControlInterfaces.h"
#include "Tests/Support/Testing.h"

namespace Lumora::Testing {

/// While it lives, it is the MainApplication.
class TMockMainApplication : public IMainApplication {
public:
    TMockMainApplication() { SlideShowControlInterfaces::MainApplication = this; }
    // This body runs before the mocked methods are destroyed, which is when they verify their
    // expectations.
    ~TMockMainApplication() override { SlideShowControlInterfaces::ForgetMainApplication(); }

    MOCK_METHOD(void, PreviewObject, (), (override));
    MOCK_METHOD(void, LaunchObject, (), (override));
    MOCK_METHOD(void, EditPicture, (), (override));
    MOCK_METHOD(void, RenameObjectFile, (), (override));
    MOCK_METHOD(void, SetObjectAsWallpaper, (), (override));
    MOCK_METHOD(void, SendObjectByEMail, (), (override));
    MOCK_METHOD(TView*, GetPluginView, (const TClass*), (override));
    MOCK_METHOD(TMainApplicationResult, OpenSlideShowFile, (const QString&), (override));
    MOCK_METHOD(void, ShowObject, (TSlideShowObject*, bool, int), (override));
    MOCK_METHOD(void, SelectObjects, (const TSlideShowObjectList&, bool, int), (override));
    MOCK_METHOD(void, SelectObject, (TSlideShowObject*, bool), (override));
    // Without an expectation or a default action, a call returns null and GoogleMock only warns
    // about it.
    MOCK_METHOD(TSlideShowObject*, FindObjectByPath, (const TPath&, bool), (override));
    MOCK_METHOD(void, ClearObjectSelection, (bool), (override));
    MOCK_METHOD(void, FocusObject, (TSlideShowObject*, bool), (override));
    MOCK_METHOD(QMenu*, GetObjectPopupMenu, (), (override));
};

}  // namespace Lumora::Testing

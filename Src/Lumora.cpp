#include "Lumora.h"

#include "Chore/Core/AfterInitialization.h"
#include "Chore/Core/ApplicationName.h"
#include "Chore/Core/Benchmark.h"
#include "Chore/Core/Debug.h"
#include "Chore/Core/LanguageInterface.h"
#include "Chore/Core/LanguagePropertiesUnit.h"
#include "Chore/Core/SlideShowGlobals.h"
#include "Chore/Core/Vector2D.h"
#include "Chore/Document/EventActions.h"
#include "Chore/Document/GroupingObjects.h"
#include "Chore/Document/MainPropertiesUnit.h"
#include "Chore/Document/ObjectVariables.h"
#include "Chore/Document/SlideShowClipboard.h"
#include "Chore/Document/SlideShowList.h"
#include "Chore/Document/SupportedFileFormats.h"
#include "Chore/Document/ToolBoxPresets.h"
#include "Chore/Player/FadeSoundAction.h"
#include "Chore/Player/PlayerProperties.h"
#include "Chore/Player/SoundSlideShowObject.h"
#include "Chore/Sound/SlideShowSoundSystem.h"
#include "Chore/Sound/SoundSystemPropertiesUnit.h"
#include "GUI/Actions/DoubleClickActions.h"
#include "GUI/Actions/Wallpaper.h"
#include "GUI/Actions/myMAPI.h"
#include "GUI/Controls/PropertyFrames.h"
#include "GUI/TreeData/VirtualTreeDataImages.h"
#include "GUI/Views/CatalogView.h"
#include "GUI/Views/ExifView.h"
#include "GUI/Views/MemoViews.h"
#include "GUI/Views/SearchPropertiesUnit.h"
#include "GUI/Views/SearchResultsView.h"
#include "GUI/Views/SlideShowControlInterfaces.h"
#include "GUI/Views/SlideShowTreeImages.h"
#include "Media/ExtJPEGImage.h"
#include "Media/JPEGOptionsFrame.h"
#include "Media/PicFormatsUnit.h"
#include "Media/SlideShowImageLists.h"
#include "Media/VideoImage.h"
#include "MiscUnits/BitmapTools.h"
#include "MiscUnits/KStrings.h"
#include "MiscUnits/KUtils.h"
#include "Objects/Base/PicturePreparation.h"
#include "Objects/Pictures/ParticleSlideShowObject.h"
#include "Objects/Text/OutlineTools.h"
#include "Objects/Text/PicTextSoundCompositeSlideShowObject.h"
#include "Objects/Text/SimpleZoomVectorTextEffect.h"
#include "Objects/Text/TextSlideShowObject.h"
#include "Objects/Transitions/RandomTransition.h"
#include "Objects/Transitions/StandardTransitions.h"
#include "Platform/Codecs/StandardGraphics.h"
#include "Platform/Runtime/Exception.h"

#include <iterator>

namespace Lumora {

namespace {

struct TModule {
    void (*StartUp)();
    void (*ShutDown)();
};

// In the order of starting. Plug-ins are listed, and defaults chosen, in the order of their registration.
constexpr TModule Modules[] = {
    // Core services
    {nullptr, KStrings::ShutDown},
    {nullptr, KUtils::HideInfo},
    {nullptr, ApplicationName::ShutDown},
    {nullptr, AfterInitialization::FreeAfterInitialization},
    {Debug::StartUp, Debug::ShutDown},
    {LanguageInterface::StartUp, LanguageInterface::ShutDown},
    {SlideShowGlobals::StartUp, SlideShowGlobals::ShutDown},
    {LanguagePropertiesUnit::StartUp, LanguagePropertiesUnit::ShutDown},
    {TimeToValue::StartUp, TimeToValue::ShutDown},
    {Vector2D::StartUp, Vector2D::ShutDown},
    {BenchmarkTable::StartUp, BenchmarkTable::ShutDown},

    // Pictures
    {StandardGraphics::StartUp, StandardGraphics::ShutDown},
    {ExtJPEGImage::StartUp, ExtJPEGImage::ShutDown},
    {VideoImage::StartUp, VideoImage::ShutDown},
    {nullptr, PicFormatsUnit::ShutDown},
    {JPEGOptionsFrame::StartUp, JPEGOptionsFrame::ShutDown},
    {BitmapTools::StartUp, BitmapTools::ShutDown},
    {nullptr, SlideShowImageLists::ShutDown},

    // Sound
    {SoundSystemPropertiesUnit::StartUp, SoundSystemPropertiesUnit::ShutDown},
    {SlideShowSoundSystem::StartUp, SlideShowSoundSystem::ShutDown},

    // The document
    {SlideShowObjectEvents::StartUp, SlideShowObjectEvents::ShutDown},
    {EventActions::StartUp, EventActions::ShutDown},
    {GroupingObjects::StartUp, GroupingObjects::ShutDown},
    {ObjectVariables::StartUp, ObjectVariables::ShutDown},
    {nullptr, SlideShowClipboard::ShutDown},
    {SupportedFileFormats::StartUp, SupportedFileFormats::ShutDown},
    {SlideShowList::StartUp, SlideShowList::ShutDown},
    {ToolBoxPresets::StartUp, ToolBoxPresets::ShutDown},
    {MainPropertiesUnit::StartUp, MainPropertiesUnit::ShutDown},

    // The player
    {SoundSlideShowObject::StartUp, SoundSlideShowObject::ShutDown},
    {FadeSoundAction::StartUp, FadeSoundAction::ShutDown},
    {StandardSlideShowPlayerProperties::StartUp, StandardSlideShowPlayerProperties::ShutDown},

    // Transitions
    {StandardTransitions::StartUp, StandardTransitions::ShutDown},

    // Visual objects
    {nullptr, PicturePreparation::ShutDown},
    {OutlineTools::StartUp, OutlineTools::ShutDown},
    {TextSlideShowObject::StartUp, TextSlideShowObject::ShutDown},
    {SimpleZoomVectorTextEffect::StartUp, SimpleZoomVectorTextEffect::ShutDown},
    {PicTextSoundCompositeSlideShowObject::StartUp, PicTextSoundCompositeSlideShowObject::ShutDown},
    {ParticleSlideShowObject::StartUp, ParticleSlideShowObject::ShutDown},

    // Views
    {PropertyFrames::StartUp, PropertyFrames::ShutDown},
    {VirtualTreeData::StartUp, VirtualTreeData::ShutDown},
    {SlideShowControlInterfaces::ForgetMainApplication, SlideShowControlInterfaces::ForgetMainApplication},
    {CatalogView::StartUp, CatalogView::ShutDown},
    {nullptr, SlideShowTree::ShutDown},
    {MemoViews::StartUp, MemoViews::ShutDown},
    {ExifView::StartUp, ExifView::ShutDown},
    {SearchPropertiesUnit::StartUp, SearchPropertiesUnit::ShutDown},
    {SearchResultsView::StartUp, SearchResultsView::ShutDown},

    // Actions
    {DoubleClickActions::StartUp, DoubleClickActions::ShutDown},
    {Wallpaper::StartUp, Wallpaper::ShutDown},
    {myMAPI::StartUp, myMAPI::ShutDown},
};

constinit int StartCount = 0;

void ShutDownFirst(std::size_t count) noexcept
{
    while (count > 0) {
        if (const auto shutDown = Modules[--count].ShutDown)
            CatchAndReport(shutDown);
    }
}

}  // namespace

void StartUp()
{
    std::size_t started = 0;
    try {
        for (; StartCount == 0 && started < std::size(Modules); ++started) {
            if (const auto startUp = Modules[started].StartUp)
                startUp();
        }
    } catch (...) {
        ShutDownFirst(started);
        throw;
    }
    ++StartCount;
}

void ShutDown() noexcept
{
    if (StartCount > 0 && --StartCount == 0)
        ShutDownFirst(std::size(Modules));
}

}  // namespace Lumora

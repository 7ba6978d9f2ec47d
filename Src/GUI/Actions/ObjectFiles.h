#pragma once

#include "Chore/Core/SlideShowInterfaces.h"
#include "Chore/Document/SlideShow.h"

#include <optional>

namespace Lumora {

/// The first file of each object that has one which another program could open: neither a missing one nor a picture
/// in a container. Without a document, names are resolved against each object's own.
inline QStringList FirstFilesOf(const std::optional<TSlideShowObjectRefList>& objects,
                                const TSlideShow* slideShow = nullptr)
{
    QStringList names;
    for (const TSlideShowObject* object : objects.value_or(TSlideShowObjectRefList())) {
        if (const auto* files = dynamic_cast<const IFilename*>(object))
            names << (slideShow ? slideShow->RelFilename(files->GetFilename())
                                : object->RelFilename(files->GetFilename()));
    }
    names.removeIf([](const QString& name) { return name.isEmpty() || name.startsWith(u'?'); });
    return names;
}

}  // namespace Lumora

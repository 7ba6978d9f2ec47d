#pragma once

#include <QString>

namespace SampleShow {

/// Paints the landscapes, the moon and the snowflake into the folder. Throws when a file cannot be written.
void MakePictures(const QString& folder);

/// Composes the music and the chime into the folder. Throws when a file cannot be written.
void MakeSounds(const QString& folder);

}  // namespace SampleShow

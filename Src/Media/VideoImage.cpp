/*
 * Loads the first frame of a video as a bitmap and registers the class for the video extensions.
 */
#include "Media/VideoImage.h"

#include "Platform/Codecs/Picture.h"
#include "Platform/Codecs/VideoFrame.h"
#include "Platform/Runtime/FileStream.h"

#include <mutex>

namespace Lumora {

namespace {

constinit std::mutex VideoLock;

}  // namespace

void TVideoImage::LoadFromFile(const QString& fileName, const TNeededSize& neededSize)
{
    // Taken before the file is opened and, being declared first, released last, after the file has
    // been closed.
    const std::scoped_lock lock(VideoLock);
    TFileStream file(fileName, fmOpenRead);
    TReducedImage frame = DecodeFirstVideoFrame(file, neededSize);
    // Checked before SetReducedImage, so a video without a frame leaves the present picture as it
    // was.
    if (frame.Image.isNull())
        throw EInvalidGraphic(QString());
    SetReducedImage(std::move(frame.Image), frame.FullSize);
}

void VideoImage::StartUp()
{
    TPicture::RegisterFileFormat("AVI", "AVI-Video", TVideoImage::Class());
    TPicture::RegisterFileFormat("MOV", "Quicktime Video", TVideoImage::Class());
    TPicture::RegisterFileFormat("MPG", "MPG-Video", TVideoImage::Class());
    TPicture::RegisterFileFormat("MPEG", "MPG-Video", TVideoImage::Class());
    TPicture::RegisterFileFormat("WMV", "Windows Media Video", TVideoImage::Class());
}

void VideoImage::ShutDown()
{
    TPicture::UnregisterGraphicClass(TVideoImage::Class());
}

}  // namespace Lumora

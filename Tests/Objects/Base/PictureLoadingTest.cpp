/*
 * Loads pictures of many kinds through PictureLoading::LoadPicture on several threads and checks
 * the sizes that come back. One test runs a table of requests on six threads at once, with the
 * kinds staggered. The other stops one load in the middle of its decoding, by means of a graphic
 * class registered for the purpose, and expects a second load to finish meanwhile. The pictures
 * are made on the spot, some of them by ffmpeg, which has to be installed for the first test.
 */
#include "Objects/Base/PictureLoading.h"

#include "Chore/Core/QBFStream.h"
#include "Chore/Document/FileDecrypter.h"
#include "Platform/Codecs/StandardGraphics.h"
#include "Platform/Graphics/Bitmap32.h"
#include "Platform/Graphics/ImageFile.h"
#include "Tests/Support/Pictures.h"
#include "Tests/Support/Testing.h"

#include <QProcess>
#include <QScopeGuard>

#include <future>
#include <thread>

namespace Lumora::Testing {
namespace {

/// A PNG picture whose decoding waits until the test lets it go on.
class TGatedGraphic : public TPNGGraphic {
    LUMORA_CLASS(TGatedGraphic, TPNGGraphic)
public:
    // Both are static because the loader creates the graphic from its registered class, so the
    // test has no instance to reach. Entered can be fulfilled once only, so one gated load needs
    // one fresh promise.
    static inline std::promise<void> Entered;
    static inline std::shared_future<void> Gate;

    void LoadFromStream(TStream& stream) override
    {
        Entered.set_value();
        Gate.wait();
        TPNGGraphic::LoadFromStream(stream);
    }
};

QByteArray PNGFile(int width, int height)
{
    return EncodeImage(TBitmap32(width, height, clBlue32).Image(), "png");
}

// Writes a container with a single chunk: the encrypted name of the entry, a zero byte and the
// picture's bytes. The result is no plain path but the container's path between question marks
// with a number after it, encrypted in the same way; a request takes it as its FileName.
QString WriteContainer(const TTempFolder& folder, const QByteArray& picture)
{
    const QString name = folder.Path("pack");
    TQBFFile container(name, ssStreamCreate);
    container.SetFormat(0x503);
    container.SetFileFormatVersion(0x101);
    container.WriteChunk(0x201, [&] {
        container.WriteString(EncryptBinaryStringRotation("a.b.jpg"));
        container.WriteByte(0);
        container.Stream().WriteBytes(picture);
    });
    container.Close();
    return EncryptBinaryStringRotation("?" + name + "?32");
}

QSize Loaded(const TPictureRequest& request)
{
    const TPicture picture = PictureLoading::LoadPicture(request);
    return SizeOf(*picture.Graphic());
}

}  // namespace

TEST(PictureLoading, DifferentKindsOfPictureLoadOnManyThreadsAtOnce)
{
    const TTempFolder folder;
    const QString jpeg = folder.Write("a.jpg", JPEGFile(1600, 1200));
    const QString video = folder.Path("a.mpg");
    const QString source = "color=red:66x48:d=0.2";
    ASSERT_EQ(QProcess::execute("ffmpeg", {"-nostdin", "-v", "error", "-f", "lavfi", "-i", source, video}), 0);
    // Formats that Qt does not write; their readers are the toolkit's and our own.
    for (const char* name : {"c.gif", "d.tga"}) {
        const QStringList arguments{"-nostdin",  "-v", "error",          "-f", "lavfi", "-i", "testsrc=s=300x200:d=1",
                                    "-frames:v", "1",  folder.Path(name)};
        ASSERT_EQ(QProcess::execute("ffmpeg", arguments), 0);
    }
    const auto written = [&](const char* name, int width, int height, const char* format) {
        return folder.Write(name, EncodeImage(TBitmap32(width, height, clBlue32).Image(), format));
    };
    // A request gives the size it needs as a function of the size in the file.
    const auto half = [](QSize size) { return size / 2; };
    // For the 120 x 80 thumbnail the JPEG comes at an eighth, 1600 / 8 = 200 by 150. The PNG comes
    // at a seventh, rounded up: 1600 / 7 gives 229 and 1200 / 7 gives 172. An eighth would fall
    // below 2 * 107 = 214.
    const std::vector<std::pair<TPictureRequest, QSize>> cases{
        {{.FileName = jpeg}, {1600, 1200}},
        {{.FileName = jpeg, .NeededSize = half}, {800, 600}},
        {{.FileName = jpeg, .ThumbnailSize = QSize(120, 80)}, {200, 150}},
        {{.FileName = folder.Write("b.png", PNGFile(30, 20))}, {30, 20}},
        // No less than twice the thumbnail of 107 x 80.
        {{.FileName = folder.Write("big.png", PNGFile(1600, 1200)), .ThumbnailSize = QSize(120, 80)}, {229, 172}},
        {{.FileName = WriteContainer(folder, JPEGFile(8, 6))}, {8, 6}},
        {{.FileName = video}, {66, 48}},
        {{.FileName = folder.Path("c.gif")}, {300, 200}},
        {{.FileName = folder.Path("d.tga")}, {300, 200}},
        {{.FileName = written("e.tif", 300, 200, "tiff")}, {300, 200}},
        {{.FileName = written("f.bmp", 300, 200, "bmp")}, {300, 200}},
        {{.FileName = written("g.ico", 64, 48, "ico")}, {64, 48}},
    };

    constexpr int Threads = 6;
    // Declared after the cases, which the threads read by reference: a future from std::async
    // waits for its thread when destroyed, so the cases outlive the threads.
    std::vector<std::future<QStringList>> results;
    for (int thread = 0; thread < Threads; ++thread) {
        results.push_back(std::async(std::launch::async, [&, thread] {
            QStringList wrong;
            for (int round = 0; round < 3; ++round) {
                for (std::size_t i = 0; i < cases.size(); ++i) {
                    // Each thread starts somewhere else, so that different kinds decode at the same time.
                    const auto& [request, size] = cases[(i + thread) % cases.size()];
                    if (QSize loaded; !Succeeds([&] { loaded = Loaded(request); }) || loaded != size)
                        wrong << request.FileName;
                }
            }
            return wrong;
        }));
    }
    for (auto& result : results)
        EXPECT_EQ(result.get(), QStringList());
}

TEST(PictureLoading, APictureThatTakesLongHoldsUpNoOther)
{
    const TTempFolder folder;
    TPicture::RegisterFileFormat("gated", "Test", TGatedGraphic::Class());
    const auto unregister = qScopeGuard([] { TPicture::UnregisterGraphicClass(TGatedGraphic::Class()); });
    std::promise<void> open;
    // Promise and gate must be in place before the slow load starts, as its thread uses both.
    TGatedGraphic::Entered = {};
    TGatedGraphic::Gate = open.get_future().share();
    auto release = qScopeGuard([&] { open.set_value(); });

    auto slow =
        std::async(std::launch::async, Loaded, TPictureRequest{.FileName = folder.Write("a.gated", PNGFile(4, 3))});
    // From here on the slow load is known to be inside its decoder, so the quick one really runs
    // beside it.
    TGatedGraphic::Entered.get_future().wait();
    auto quick =
        std::async(std::launch::async, Loaded, TPictureRequest{.FileName = folder.Write("b.jpg", JPEGFile(8, 6))});
    // Only a lock around whole loads keeps this one waiting; a minute is far more than it needs.
    ASSERT_EQ(quick.wait_for(std::chrono::minutes(1)), std::future_status::ready);
    EXPECT_EQ(quick.get(), QSize(8, 6));
    open.set_value();
    // A promise takes one value only; a guard still armed would set it a second time and throw.
    release.dismiss();
    EXPECT_EQ(slow.get(), QSize(4, 3));
}

}  // namespace Lumora::Testing

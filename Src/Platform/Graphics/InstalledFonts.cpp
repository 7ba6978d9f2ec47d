/*
 * Asks fontconfig for all faces, turns each pattern into a record with fallbacks for missing
 * properties, and sorts the records by preference. If fontconfig gives no font set, the list is
 * empty.
 */
#include "Platform/Graphics/InstalledFonts.h"

#include <QFont>

#include <algorithm>
#include <memory>
#include <span>

#include <fontconfig/fontconfig.h>

namespace Lumora {

namespace {

template <typename T>
auto Own(T* object, void (*destroy)(T*))
{
    return std::unique_ptr<T, void (*)(T*)>(object, destroy);
}

// The number of texts so far is the index of the next value, until fontconfig has no more. The
// strings remain the pattern's, so they are copied.
QStringList Texts(const FcPattern* pattern, const char* property)
{
    QStringList texts;
    FcChar8* text = nullptr;
    while (FcPatternGetString(pattern, property, int(texts.size()), &text) == FcResultMatch)
        texts << QString::fromUtf8(reinterpret_cast<const char*>(text));
    return texts;
}

int Number(const FcPattern* pattern, const char* property, int fallback)
{
    int number = 0;
    return FcPatternGetInteger(pattern, property, 0, &number) == FcResultMatch ? number : fallback;
}

TInstalledFace Describe(const FcPattern* pattern)
{
    const QStringList families = Texts(pattern, FC_FAMILY);
    const QString format = Texts(pattern, FC_FONTFORMAT).value(0);
    return {families,
            Texts(pattern, FC_FULLNAME).value(0, families.value(0)),
            Texts(pattern, FC_FILE).value(0),
            FcWeightToOpenType(Number(pattern, FC_WEIGHT, FC_WEIGHT_REGULAR)),
            Number(pattern, FC_SLANT, FC_SLANT_ROMAN) != FC_SLANT_ROMAN,
            format == "TrueType" || format == "CFF"};
}

}  // namespace

std::vector<TInstalledFace> InstalledFaces()
{
    // An empty pattern matches every font. The results hold only the properties named here, so one
    // that Describe reads must be in this list.
    const auto anything = Own(FcPatternCreate(), FcPatternDestroy);
    const auto properties =
        Own(FcObjectSetBuild(FC_FAMILY, FC_FULLNAME, FC_FILE, FC_WEIGHT, FC_SLANT, FC_FONTFORMAT, nullptr),
            FcObjectSetDestroy);
    const auto fonts = Own(FcFontList(nullptr, anything.get(), properties.get()), FcFontSetDestroy);

    std::vector<TInstalledFace> faces;
    if (fonts)
        std::ranges::transform(std::span(fonts->fonts, fonts->nfont), std::back_inserter(faces), Describe);
    // False sorts before true, hence the negated TrueType. Weights 300 and 500 are both 100 from
    // normal; the names at the end settle ties.
    std::ranges::sort(faces, {}, [](const TInstalledFace& face) {
        return std::tuple(!face.TrueType, face.Italic, std::abs(face.Weight - QFont::Normal), face.FullName.size(),
                          face.FullName, face.FileName);
    });
    return faces;
}

}  // namespace Lumora

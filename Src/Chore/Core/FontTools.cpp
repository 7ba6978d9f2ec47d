#include "Chore/Core/FontTools.h"

#include "Chore/Core/QBFStreamWinTypes.h"
#include "Platform/Graphics/InstalledFonts.h"
#include "Platform/Runtime/Files.h"
#include "Platform/Runtime/Text.h"

namespace Lumora::FontTools {

namespace {

constexpr int KeepHeight = -1;
constexpr int NoMatch = 0;
// Names that match only without their spaces rank behind all others.
constexpr int JoinedWordsScore = 100;

int ToQtFlags(int flags)
{
    const auto when = [flags](int bits, int qtFlag) { return (flags & bits) == bits ? qtFlag : 0; };
    return when(DT_CENTER, Qt::AlignHCenter) | when(DT_RIGHT, Qt::AlignRight)
           | when(DT_VCENTER | DT_SINGLELINE, Qt::AlignVCenter) | when(DT_BOTTOM | DT_SINGLELINE, Qt::AlignBottom)
           | when(DT_WORDBREAK, Qt::TextWordWrap) | when(DT_SINGLELINE, Qt::TextSingleLine)
           | when(DT_EXPANDTABS, Qt::TextExpandTabs) | when(DT_NOCLIP, Qt::TextDontClip)
           | (flags & DT_NOPREFIX ? 0 : Qt::TextShowMnemonic);
}

TFont WithLineHeight(TFont font, int lineHeight)
{
    constexpr int ProbeSize = 1000;
    font.Height = -ProbeSize;
    font.Height = -Round(std::abs(double(lineHeight)) * ProbeSize / QFontMetricsF(ToQFont(font)).height());
    return font;
}

bool HasStyle(const TInstalledFace& face, TFontStyles style)
{
    const bool bold = face.Weight >= QFont::Bold;
    if (!style.ContainsAny({fsBold, fsItalic}))
        return !bold && !face.Italic;
    return (bold || !style.Contains(fsBold)) && (face.Italic || !style.Contains(fsItalic));
}

bool EndsWordIn(const QString& text, const QString& word)
{
    return text.endsWith(word) || text.contains(word + u' ');
}

}  // namespace

void DrawTextWithEffects(TCanvas& canvas, const TFont& font, const TRect& rect, int height, const QString& text,
                         int flags, TTextEffect effect, TColor color1, TColor color2)
{
    TRect copy = rect;
    CustomDrawTextWithEffects(canvas, font, copy, height, text, flags, effect, color1, color2);
}

void CustomDrawTextWithEffects(TCanvas& canvas, const TFont& font, TRect& rect, int height, const QString& text,
                               int flags, TTextEffect effect, TColor color1, TColor color2)
{
    canvas.setBackgroundMode(Qt::TransparentMode);
    canvas.SetFont(height == KeepHeight || height == 0 ? font : WithLineHeight(font, height));
    const int qtFlags = ToQtFlags(flags);
    QString shown = QString(text).replace(CRLF, "\n");
    if (flags & DT_END_ELLIPSIS && !(flags & DT_WORDBREAK))
        shown = canvas.fontMetrics().elidedText(shown, Qt::ElideRight, rect.Width(), qtFlags);

    const bool bordered = effect == teBorder || effect == teBorder3D;
    const int inset = bordered ? 1 : 0;
    if (flags & DT_CALCRECT) {
        const QSize size = canvas.boundingRect(ToQRect(rect), qtFlags, shown).size();
        rect = Bounds(rect.Left, rect.Top, size.width(), size.height()).Moved(inset, inset);
        return;
    }

    const auto draw = [&](int dx, int dy, TColor color) {
        canvas.setPen(ToQColor(color));
        canvas.drawText(ToQRect(rect.Moved(dx, dy)), qtFlags, shown);
    };
    if (effect == teShadow) {
        draw(1, 1, color1);
        draw(2, 2, color1);
    } else if (bordered) {
        draw(0, 0, color1);
        draw(2, 0, color1);
        draw(0, 2, color1);
        draw(2, 2, effect == teBorder3D ? color2 : color1);
    }
    draw(inset, inset, font.Color);
}

void AssignFont(TFont& dest, const TFont* source)
{
    if (source)
        dest = InterpretFontData(CreateFontData(*source));
}

QString GetFontFilename(const QString& faceName, TFontStyles style)
{
    QString fileName;
    for (const TInstalledFace& face : InstalledFaces()) {
        // A family may be installed in an older format as well; those copies hide nothing.
        if (!face.TrueType || !face.Families.contains(faceName, Qt::CaseInsensitive))
            continue;
        fileName = face.FileName;
        if (HasStyle(face, style))
            break;
    }
    return fileName;
}

QStringList GetFontFilename(const TFont& font)
{
    QStringList fileNames;
    int best = MaxInt;
    for (const TInstalledFace& face : InstalledFaces()) {
        const int score = FontNameScore(face.FullName, font.Name);
        if (score == NoMatch || score > best)
            continue;
        if (score < std::exchange(best, score))
            fileNames.clear();
        if (FileExists(face.FileName))
            fileNames << face.FileName;
    }
    return fileNames;
}

int FontNameScore(const QString& installedName, const QString& faceName)
{
    const QString name = installedName.section(u'(', 0, 0).trimmed();
    const QString face = faceName.trimmed();
    if (SameText(name, face))
        return 1;

    if (name.contains(face)) {
        const auto shared = std::ranges::count_if(name.split(u' ', Qt::SkipEmptyParts),
                                                  [&](const QString& word) { return EndsWordIn(face, word); });
        if (shared > 0)
            return 1 + int(shared);
    }

    int hits = 0;
    QString joined;
    for (const QString& word : face.split(u' ', Qt::SkipEmptyParts)) {
        joined += word;
        hits += EndsWordIn(name, joined);
    }
    return hits > 0 ? JoinedWordsScore - hits : NoMatch;
}

}  // namespace Lumora::FontTools

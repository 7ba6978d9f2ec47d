/*
 * Gives live objects random tokens that can travel through the clipboard, and converts file names
 * to and from the shell's block of bytes. The tokens live in one table, made by the first
 * ReferenceTo and dropped by ShutDown. The format ids are filled by registration and set back to 0
 * by ShutDown.
 */
#include "Chore/Document/SlideShowClipboard.h"

#include "Platform/Runtime/Text.h"
#include "Platform/Widgets/DataFormats.h"

#include <QRandomGenerator>
#include <QStringConverter>
#include <QtEndian>

#include <unordered_map>

namespace Lumora::SlideShowClipboard {

constinit Word CF_SlideShowObjectList = 0;
constinit Word CF_SlideShowObjectRefList = 0;
constinit Word CF_ApplicationHandle = 0;
constinit Word CF_SlideShowPointer = 0;
constinit Word CF_TreeControlNodeInfo = 0;
constinit Word CF_ToolBoxPreset = 0;

namespace {

// Registration and ShutDown both walk this table, so a new format needs a row here to get an id.
constexpr std::pair<Word*, QLatin1String> Formats[] = {
    {&CF_SlideShowObjectList, CF_SlideShowObjectListFormatName},
    {&CF_SlideShowObjectRefList, CF_SlideShowObjectRefListFormatName},
    {&CF_ApplicationHandle, CF_ApplicationHandleFormatName},
    {&CF_SlideShowPointer, CF_SlideShowPointerFormatName},
    {&CF_TreeControlNodeInfo, CF_TreeControlNodeInfoFormatName},
    {&CF_ToolBoxPreset, CF_ToolBoxPresetFormatName},
};

// A file list starts with the position of its names, a point, a flag, and the flag for 16-bit names.
constexpr int FileListHeaderSize = 20;
// The position takes 4 bytes, the point 8 and the first flag 4, which makes 16; the wide flag's
// own 4 bytes complete the 20.
constexpr int WideFlagPosition = 16;

/// Not from the program's own generator, which a host may seed.
Cardinal RandomToken()
{
    // The upper bound is exclusive and the lower one is 1, so 0 stays free to mean no object.
    return QRandomGenerator::global()->bounded(1U, std::numeric_limits<Cardinal>::max());
}

// Keeps two maps: from token to guarded pointer, and from address to token. The address serves
// only as a key and is not followed.
class TReferenceTable {
public:
    Cardinal TokenOf(TObject* object)
    {
        // An address may have passed to a new object.
        if (const auto known = m_tokens.find(object); known != m_tokens.end() && Resolve(known->second))
            return known->second;
        // Sweeping waits until the table has more than doubled, which spreads the cost over many
        // calls. If 100 entries survive a sweep, the next one comes when 201 are held.
        if (m_objects.size() > 2 * m_sizeAfterSweep)
            Sweep();
        Cardinal token = RandomToken();
        // try_emplace leaves an existing entry alone, so a token already in use is not redirected
        // to another object; a new one is drawn instead.
        while (!m_objects.try_emplace(token, object).second)
            token = RandomToken();
        return m_tokens[object] = token;
    }

    TObject* Resolve(Cardinal token) const
    {
        const auto found = m_objects.find(token);
        return found != m_objects.end() ? found->second.get() : nullptr;
    }

private:
    void Sweep()
    {
        std::erase_if(m_tokens, [this](const auto& entry) { return !Resolve(entry.second); });
        std::erase_if(m_objects, [](const auto& entry) { return !entry.second; });
        m_sizeAfterSweep = m_objects.size();
    }

    std::unordered_map<Cardinal, TGuardedPtr<TObject>> m_objects;
    std::unordered_map<const TObject*, Cardinal> m_tokens;
    std::size_t m_sizeAfterSweep = 0;
};

constinit std::unique_ptr<TReferenceTable> References;

}  // namespace

void RegisterSlideShowClipboardFormats()
{
    for (const auto& [id, name] : Formats)
        *id = RegisterClipboardFormat(name);
}

Cardinal ApplicationHandle()
{
    // Drawn on the first call and kept until the process ends, also across ShutDown.
    static const Cardinal handle = RandomToken();
    return handle;
}

Cardinal ReferenceTo(TObject* object)
{
    if (!References)
        References = std::make_unique<TReferenceTable>();
    return object ? References->TokenOf(object) : 0;
}

TObject* ResolveReference(Cardinal token)
{
    return References ? References->Resolve(token) : nullptr;
}

bool GetFilesFromHGlobal(const QByteArray& block, QStringList& files)
{
    if (block.size() >= FileListHeaderSize) {
        const QByteArray names = block.mid(qFromLittleEndian<Cardinal>(block.constData()));
        const bool wide = qFromLittleEndian<Cardinal>(block.constData() + WideFlagPosition) != 0;
        const QString text = wide ? QStringDecoder(QStringDecoder::Utf16LE).decode(names) : FromWindows1252(names);
        // Two names give the text a, zero, b, zero, zero, which splits into a, b and two empty
        // entries. The last is removed and the list is cut at the remaining empty one, leaving a
        // and b. If the closing zero is missing, indexOf gives -1 and mid then keeps all that is
        // left.
        QStringList entries = text.split(QChar());
        entries.removeLast();  // what no zero ends is no name
        files << entries.mid(0, entries.indexOf(QString()));
    }
    return !files.isEmpty();
}

QByteArray SetFilesToHGlobal(const QStringList& files)
{
    QString text;
    for (const QString& file : files) {
        if (!file.isEmpty())  // would end the list
            text += file + QChar();
    }
    text += QChar();

    const std::optional<QByteArray> narrow = ToWindows1252(text);
    QByteArray header(FileListHeaderSize, 0);
    // The header is all zeros, so setting the lowest byte of a little-endian number is enough: the
    // four bytes read back as 20. The wide flag works the same way.
    header[0] = FileListHeaderSize;
    header[WideFlagPosition] = narrow ? 0 : 1;
    return header + (narrow ? *narrow : QByteArray(QStringEncoder(QStringEncoder::Utf16LE).encode(text)));
}

void ShutDown()
{
    // Tokens handed out earlier resolve to null from here on.
    References.reset();
    for (const auto& [id, name] : Formats)
        *id = 0;
}

}  // namespace Lumora::SlideShowClipboard

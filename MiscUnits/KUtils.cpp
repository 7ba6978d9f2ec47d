#include "MiscUnits/KUtils.h"

#include "MiscUnits/KConsts.h"
#include "Platform/Desktop/Launch.h"
#include "Platform/Runtime/Random.h"
#include "Platform/Runtime/Registry.h"
#include "Platform/Runtime/SharedObject.h"

#include <QLabel>
#include <QScreen>

namespace Lumora {

void TKIntStack::Push(int value)
{
    if (m_count == std::ssize(m_items))
        throw EKUtilsError(KConsts::_ERRStackFull);
    m_items[m_count++] = value;
}

int TKIntStack::Pop()
{
    if (GetEmpty())
        throw EKUtilsError(KConsts::_ERRStackEmpty);
    return m_items[--m_count];
}

int TKIntStack::GetValue(int index) const
{
    CheckIndex(index, m_count);
    return m_items[m_count - 1 - index];
}

Currency TKCurrencyArray::GetItem(int index) const
{
    CheckIndex(index, Count());
    return m_items[index];
}

void TKCurrencyArray::SetItem(int index, Currency value)
{
    CheckIndex(index, Count());
    m_items[index] = value;
}

TKObjectList::~TKObjectList()
{
    CatchAndReport([this] { TKObjectList::Clear(); });
}

TObject* TKObjectList::GetItem(int index) const
{
    CheckIndex(index, Count());
    return m_items[index].get();
}

std::unique_ptr<TObject> TKObjectList::SetItem(int index, std::unique_ptr<TObject> item)
{
    CheckIndex(index, Count());
    return std::exchange(m_items[index], std::move(item));
}

int TKObjectList::Add(std::unique_ptr<TObject> item)
{
    const int index = Count();
    Insert(index, std::move(item));
    return index;
}

void TKObjectList::Insert(int index, std::unique_ptr<TObject> item)
{
    CheckIndex(index, Count() + 1);
    m_items.insert(m_items.begin() + index, std::move(item));
    Changed();
}

std::unique_ptr<TObject> TKObjectList::Delete(int index)
{
    auto item = SetItem(index, nullptr);
    m_items.erase(m_items.begin() + index);
    Changed();
    return item;
}

void TKObjectList::Erase(int index)
{
    // The object goes before the list tells of the change.
    SetItem(index, nullptr).reset();
    static_cast<void>(Delete(index));
}

void TKObjectList::Clear()
{
    FreeAll();
    m_items.clear();
    Changed();
}

void TKObjectList::FreeAll()
{
    for (auto& item : m_items)
        item.reset();
}

void TKObjectList::Changed()
{
    if (OnChange)
        OnChange(this);
    if (m_items.empty())
        ListEmpty();
}

void TKObjectList::ListEmpty()
{
    if (OnListEmpty)
        OnListEmpty(this);
}

}  // namespace Lumora

namespace Lumora::KUtils {

namespace {

constinit std::unique_ptr<QLabel> InfoWindow;

/// The window fits its text and stays at the centre of the screen however its width changes.
void SetInfoText(const QString& message)
{
    InfoWindow->setText(message);
    InfoWindow->setFixedSize(InfoWindow->fontMetrics().horizontalAdvance(message) + 10, 50);
    InfoWindow->move(InfoWindow->screen()->geometry().center() - InfoWindow->rect().center());
}

Extended Steps(Currency value, Extended stepUnits)
{
    return Quotient(value.Units, stepUnits);
}

Currency Multiple(Extended steps, Extended stepUnits)
{
    return {Round<Int64>(steps * stepUnits)};
}

Extended Units(int amount)
{
    return Extended(amount) * Currency::Scale;
}

bool EndsItem(QChar character)
{
    return character <= u' ' || character == u',';
}

/// Takes a text in double quotes off the front, up to the end when the closing quote is missing.
QString TakeQuoted(QStringView& text)
{
    QString item;
    for (text = text.mid(1); !text.isEmpty(); text = text.mid(1)) {
        if (text.front() == u'"') {
            text = text.mid(1);
            if (!text.startsWith(u'"'))
                break;
        }
        item += text.front();
    }
    return item;
}

}  // namespace

TModalResult Ask(const QString& message)
{
    return ShowMessageBox({.Text = message, .Type = mtConfirmation, .Buttons = mbYesNo});
}

TModalResult AskNo(const QString& message)
{
    return ShowMessageBox({.Text = message, .Type = mtConfirmation, .Buttons = mbYesNo, .DefaultNo = true});
}

void ShowInfo(const QString& message)
{
    // Not a splash screen: Qt lets the whole application run on while one is shown before its event loop.
    InfoWindow = std::make_unique<QLabel>(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    InfoWindow->setFrameStyle(QFrame::Panel | QFrame::Raised);
    InfoWindow->setAlignment(Qt::AlignCenter);
    InfoWindow->setTextFormat(Qt::PlainText);
    SetInfoText(message);
    InfoWindow->show();
    // The caller is busy and will not return to the event loop soon, so the window paints now and nothing else runs.
    // It counts as mapped before the window system says so: a tool tip window is mapped at once, past any window
    // manager, so what is drawn into it now reaches the screen.
    InfoWindow->setAttribute(Qt::WA_Mapped);
    InfoWindow->repaint();
}

void UpdateInfo(const QString& message)
{
    if (!InfoWindow) {
        ShowInfo(message);
        return;
    }
    SetInfoText(message);
    InfoWindow->repaint();
}

void HideInfo()
{
    InfoWindow.reset();
}

bool InfoIsShowing()
{
    return InfoWindow != nullptr;
}

Currency CRound(Currency value)
{
    constexpr Int64 Cent = Currency::Scale / 100;
    return Multiple(std::rint(Steps(value, Cent)), Cent);
}

Currency RoundTo(Currency value, int step)
{
    return Multiple(std::rint(Steps(value, Units(step))), Units(step));
}

Currency RoundToL(Currency value, int step)
{
    return Multiple(std::trunc(Steps(value, Units(step))), Units(step));
}

Currency RoundToM(Currency value, int step)
{
    return Multiple(std::trunc(Steps(value, Units(step))) + 1, Units(step));
}

TFontStyles IntToFontStyle(int value)
{
    return TFontStyles::FromBits(value) & TFontStyles{fsBold, fsItalic, fsUnderline, fsStrikeOut};
}

int FontStyleToInt(TFontStyles style)
{
    return style.Bits();
}

void DelRegKey(const QString& key)
{
    TRegistry().DeleteKey(key);
}

void LoadControlPosReg(QWidget& control, const QString& key, const QString& name)
{
    TRegistry registry;
    registry.OpenKey(key, true);
    const std::optional<QString> stored = registry.ReadString(name);
    if (!stored)
        return;
    const auto field = [&](int index) {
        bool valid = false;
        const int value = stored->section(u',', index, index).toInt(&valid);
        if (!valid)
            throw EConvertError(Format("'%s' is not a valid position", *stored));
        return std::clamp(value, -QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    };
    control.move(field(0), control.y());
    control.move(control.x(), field(1));
    control.resize(field(2), control.height());
    control.resize(control.width(), field(3));
}

void SaveControlPosReg(const QWidget& control, const QString& key, const QString& name)
{
    TRegistry registry;
    registry.OpenKey(key, true);
    registry.WriteString(name, Format("%d,%d,%d,%d", control.x(), control.y(), control.width(), control.height()));
}

bool RunProgram(const QString& fileName, const QString& parameters, const QString& folder, bool wait)
{
    return Desktop::StartOrOpen(fileName, parameters, folder, wait);
}

QString DHGetFileName()
{
    return LibraryFileName();
}

void* GetRandomItem(std::span<void* const> list, const void* exclude)
{
    std::vector<void*> eligible(list.begin(), list.end());
    std::erase(eligible, exclude);
    Randomize();
    return eligible.empty() ? nullptr : eligible[Random(int(eligible.size()))];
}

QString StringToComma(const QString& text)
{
    QStringList lines = SplitLines(text);
    if (text.endsWith(u'\r') || text.endsWith(u'\n'))
        lines.append(QString());
    for (QString& line : lines) {
        if (line.contains(u'"') || std::ranges::any_of(line, EndsItem))
            line = u'"' + line.replace("\"", "\"\"") + u'"';
    }
    return lines.join(u',');
}

QString CommaToString(const QString& text)
{
    QString lines;
    for (QStringView rest = text; !rest.isEmpty();) {
        const QStringView item(rest.begin(), std::ranges::find_if(rest, EndsItem));
        if (item.startsWith(u'"')) {
            lines += TakeQuoted(rest);
        } else if (!item.isEmpty()) {
            lines += item;
            rest = rest.sliced(item.size());
        } else {
            if (rest.front() == u',')
                lines += CRLF;
            rest = rest.sliced(1);
        }
    }
    return lines;
}

int MaxInt(int a, int b)
{
    return std::max(a, b);
}

int MinInt(int a, int b)
{
    return std::min(a, b);
}

}  // namespace Lumora::KUtils

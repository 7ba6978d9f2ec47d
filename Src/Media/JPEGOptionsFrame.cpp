/*
 * Binds a row of controls to the options of a JPEG save plug-in, writing each edit straight into
 * the plug-in. A control's signal goes through Edit, which stores the value, refreshes the
 * controls and then reports the change. Refreshing sets off the same signals again, so m_updating
 * marks that phase and Edit ignores what arrives during it. Until a plug-in is set, edits are
 * ignored too.
 */
#include "Media/JPEGOptionsFrame.h"

#include "Media/PicFormatSaveJPEG.h"
#include "MiscUnits/TarvoSpinEdit.h"
#include "Platform/Runtime/Text.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QScopedValueRollback>
#include <QSlider>

namespace Lumora {

namespace {

constexpr TResourceString _sQuality{"Qualität:"};
constexpr TResourceString _sSmooth{"Glättung:"};
constexpr TResourceString _sColorSpace{"Farbraum:"};
constexpr TResourceString _sDCTMethod{"DCT Methode:"};
constexpr TResourceString _sProgressive{"Progressiv       "};
constexpr TResourceString _sOptimalHuffman{"Optimale Huffman-Kompression "};

// In the order of their enumerations.
constexpr TResourceString ColorSpaceNames[] = {TResourceString("RGB"), TResourceString("Graustufen"),
                                               TResourceString("YCbCr (empfohlen)"), TResourceString("CMYK"),
                                               TResourceString("YCbCrK")};
constexpr TResourceString DCTMethodNames[] = {TResourceString("Langsam"), TResourceString("Schnell"),
                                              TResourceString("Gleitkomma (empfohlen)")};

}  // namespace

TJPEGOptionsFrame::TJPEGOptionsFrame(QWidget* parent)
    : TPicFormatOptionsFrame(parent), QualityEdit(new TTarvoSpinEdit), QualityTrackBar(new QSlider(Qt::Horizontal)),
      ProgressiveCheck(new QCheckBox(_sProgressive)), SmoothEdit(new TTarvoSpinEdit),
      OptimalHuffmanCheck(new QCheckBox(_sOptimalHuffman)), ColorSpaceComboBox(new QComboBox),
      DCTComboBox(new QComboBox)
{
    // Both quality controls need the same range: if one were narrower, it would clamp the value
    // that UpdateGUI copies to it, and the two would show different numbers.
    QualityEdit->SetRange(1, 100);
    QualityTrackBar->setRange(1, 100);
    QualityTrackBar->setTickPosition(QSlider::TicksBelow);
    QualityTrackBar->setTickInterval(5);
    SmoothEdit->SetRange(0, 100);
    for (const TResourceString& name : ColorSpaceNames)
        ColorSpaceComboBox->addItem(name);
    for (const TResourceString& name : DCTMethodNames)
        DCTComboBox->addItem(name);
    LayOut();
    ConnectControls();
    // Replaces the size set by the base constructor. TPicFormatOptionsDialog::ShowFrame takes it
    // as the least room the frame gets.
    resize(250, 178);
}

void TJPEGOptionsFrame::LayOut()
{
    // The controls were created without a parent; adding them to this layout makes them children
    // of the frame, which then deletes them.
    auto* form = new QFormLayout(this);
    form->addRow(_sQuality, QualityEdit);
    form->addRow(QualityTrackBar);
    form->addRow(_sSmooth, SmoothEdit);
    form->addRow(_sColorSpace, ColorSpaceComboBox);
    form->addRow(_sDCTMethod, DCTComboBox);
    for (QCheckBox* check : {ProgressiveCheck, OptimalHuffmanCheck}) {
        check->setLayoutDirection(Qt::RightToLeft);  // puts the box on the right
        form->addRow(check);
    }
}

// Field is deduced from the member pointer, so one function converts the int of a slider, check
// box or combo box to whatever type the option has. Dragging the slider to 80 stores 80, then
// UpdateGUI sets QualityEdit to 80, and the signal from that ends at the m_updating test.
template <typename Field, typename Owner>
void TJPEGOptionsFrame::Edit(Field Owner::*field, int value)
{
    if (m_updating || !Options())
        return;
    Options()->*field = Field(value);
    // The option is already stored here, so it keeps the new value even if the refresh or an
    // OnChange handler throws.
    CatchAndReport([this] {
        UpdateGUI();  // the quality has two controls
        Change();
    });
}

void TJPEGOptionsFrame::ConnectControls()
{
    const auto editing = [this](auto field) { return [this, field](int value) { Edit(field, value); }; };
    QualityEdit->OnChange = [this](TObject*) { Edit(&TJPEGOptions::Quality, Round(QualityEdit->Value())); };
    SmoothEdit->OnChange = [this](TObject*) { Edit(&TJPEGOptions::Smooth, Round(SmoothEdit->Value())); };
    connect(QualityTrackBar, &QSlider::valueChanged, this, editing(&TJPEGOptions::Quality));
    connect(ProgressiveCheck, &QCheckBox::toggled, this, editing(&TJPEGOptions::Progressive));
    connect(OptimalHuffmanCheck, &QCheckBox::toggled, this, editing(&TJPEGOptions::OptimalHuffman));
    // A row's index is stored as the enumeration value: choosing the third row stores 2. Inserting
    // or sorting rows would therefore change the meaning of the options.
    connect(ColorSpaceComboBox, &QComboBox::currentIndexChanged, this, editing(&TJPEGOptions::ColorSpace));
    connect(DCTComboBox, &QComboBox::currentIndexChanged, this, editing(&TJPEGOptions::DCTMethod));
}

TPicFormatSaveJPEGPlugin* TJPEGOptionsFrame::Options() const
{
    // The static_cast does no check of its own and relies on the assertion in SetPicFormatPlugin.
    // A null plug-in stays null, which Edit and UpdateGUI test for.
    return static_cast<TPicFormatSaveJPEGPlugin*>(PicFormatPlugin());
}

void TJPEGOptionsFrame::SetPicFormatPlugin(TPlugin* plugin)
{
    Assert(!plugin || Is<TPicFormatSaveJPEGPlugin>(plugin), "Kein JPEG-Plugin");
    Inherited::SetPicFormatPlugin(plugin);
    UpdateGUI();
}

void TJPEGOptionsFrame::UpdateGUI()
{
    const TJPEGOptions* options = Options();
    if (!options)
        return;
    // Set back on leaving, also by an exception. When Edit calls this method, the flag is clear
    // again before Change runs.
    const QScopedValueRollback updating(m_updating, true);
    QualityEdit->SetValue(options->Quality);
    QualityTrackBar->setValue(options->Quality);
    ProgressiveCheck->setChecked(options->Progressive);
    SmoothEdit->SetValue(options->Smooth);
    OptimalHuffmanCheck->setChecked(options->OptimalHuffman);
    ColorSpaceComboBox->setCurrentIndex(options->ColorSpace);
    DCTComboBox->setCurrentIndex(options->DCTMethod);
}

void JPEGOptionsFrame::StartUp()
{
    // Registration lets GetClass find the frame by its class name, the way
    // TPicFormatSavePlugin::OptionsFrame looks for one.
    RegisterClass(TJPEGOptionsFrame::Class());
}

void JPEGOptionsFrame::ShutDown()
{
    UnregisterClass(TJPEGOptionsFrame::Class());
}

}  // namespace Lumora

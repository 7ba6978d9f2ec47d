/*
 * Lets the user choose the quality and the progressive encoding of a JPEG image and shows their
 * effect on a small sample. SetJPEG names the image, takes a sample of it and loads its settings
 * into the controls; done writes them back. A change of a control leads to SettingsChanged, which
 * updates the percentage and, with the automatic preview on, calls ComputePreview. That compresses
 * the sample, not the image itself.
 */
#include "Media/JPEGCompressPrefsForm.h"

#include "MiscUnits/BitmapTools.h"
#include "Platform/Graphics/Canvas.h"
#include "Platform/Runtime/Stream.h"
#include "Platform/Runtime/Text.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSlider>

namespace Lumora {

namespace {

constexpr TResourceString _sCaption{"JPEG-Kompression"};
constexpr TResourceString _sCompression{"&Kompression:"};
constexpr TResourceString _sHighQuality{"hohe Qualität,\r\ngroße Bilddatei"};
constexpr TResourceString _sLowQuality{"niedrige Qualität,\r\nkleine Bilddatei"};
constexpr TResourceString _sProgressive{"&Progressives Komprimieren"};
constexpr TResourceString _sAutoPreview{"&Automatische Vorschau"};
constexpr TResourceString _sPreviewNow{"&Vorschau jetzt berechnen"};
constexpr TResourceString _sBefore{"Vorher (unkomprimiert)"};
constexpr TResourceString _sAfter{"Nachher (komprimiert)"};
constexpr TResourceString _sSmaller{"%.2f %% kleiner"};
constexpr TResourceString _sOk{"&OK"};
constexpr TResourceString _sCancel{"&Abbrechen"};
constexpr TResourceString _sTestPicture{"Testbild"};

constexpr int SampleWidth = 93;
constexpr int SampleHeight = 109;
constexpr int SampleFrame = 2;
constexpr int FormWidth = 337;

/// Turns a quality into a compression and back.
constexpr int Reversed(int value)
{
    // Maps 1 to 100 onto itself and is its own inverse: a quality of 71 is a compression of 30,
    // and a compression of 30 is a quality of 71.
    return 101 - value;
}

Int64 FileSize(const TGraphic& graphic)
{
    // Saved to memory only, to learn how many bytes the file would have.
    TMemoryStream file;
    graphic.SaveToStream(file);
    return file.Size();
}

void DrawHueFan(TCanvas& canvas)
{
    constexpr int Step = 6;
    // In whole numbers, 404 / 6 is 67 steps around the border and 360 / 67 is 5 degrees for each.
    // The rounded last steps of the sides make it 68 triangles, which take the hue from 90 to 430,
    // past a full circle.
    constexpr int HueStep = 360 / (2 * (SampleWidth + SampleHeight) / Step);
    constexpr QPoint Centre(SampleWidth / 2, SampleHeight / 2);
    constexpr QPoint Corners[] = {{SampleWidth - 1, 0}, {SampleWidth - 1, SampleHeight - 1}, {0, SampleHeight - 1}, {}};

    QPoint point;
    int hue = 90;
    for (const QPoint corner : Corners) {
        while (point != corner) {
            const QPoint previous = point;
            const QPoint rest = corner - point;
            // Clamping shortens the last step of a side so that it ends exactly on the corner.
            // Along the top, 15 steps of 6 reach 90 and the last one adds 2. Without that, the
            // loop would never meet its end condition.
            point += QPoint(std::clamp(rest.x(), -Step, Step), std::clamp(rest.y(), -Step, Step));
            hue += HueStep;
            const QColor color = ToQColor(BitmapTools::HSVToRGB({hue, 255, 255}));
            canvas.setPen(color);
            canvas.setBrush(color);
            canvas.drawPolygon(QPolygon({point, previous, Centre}));
        }
    }
}

void DrawOutlinedText(TCanvas& canvas, const QString& text)
{
    TFont font{.Name = "Arial", .Color = clBlack};
    int size = 40;
    // Tries sizes from 40 downwards until the text fits the width, and stops at 1 even if it is
    // still too wide.
    do {
        font.SetSize(size);
        canvas.SetFont(font);
    } while (canvas.TextExtent(text).width() > SampleWidth && --size > 0);

    const QSize extent = canvas.TextExtent(text);
    const int x = SampleWidth / 2 - extent.width() / 2;
    const int y = SampleHeight / 2 - extent.height() / 2;
    // Four copies in the font's black, each shifted by one pixel diagonally, form the outline; the
    // white text then goes on top of them.
    for (const int dx : {-1, 1}) {
        for (const int dy : {1, -1})
            canvas.TextOut(x + dx, y + dy, text);
    }
    canvas.setPen(Qt::white);
    canvas.TextOut(x, y, text);
}

QLabel* TwoLineLabel(QString text, Qt::Alignment alignment)
{
    auto* label = new QLabel(text.replace(CRLF, "\n"));
    label->setAlignment(alignment);
    return label;
}

}  // namespace

TJPEGCompressPrefsForm::TJPEGCompressPrefsForm(QWidget* parent)
    : QDialog(parent), TrackBar(new QSlider(Qt::Horizontal)), PercentLabel(new QLabel),
      ProgressiveCheck(new QCheckBox(_sProgressive)), PreviewPanel(new QWidget),
      PreviewCheck(new QCheckBox(_sAutoPreview)), PreviewBtn(new QPushButton(_sPreviewNow)), OrgImage(new QLabel),
      JPEGImage(new QLabel), KBLabel(new QLabel), OKBtn(new QPushButton(_sOk)), CancelBtn(new QPushButton(_sCancel))
{
    setWindowTitle(_sCaption);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins({});
    column->setSpacing(0);
    // The window follows the size of its contents, so it shrinks when SetPreview hides the panel.
    column->setSizeConstraint(QLayout::SetFixedSize);
    column->addWidget(CreateCompressionPanel());
    FillPreviewPanel();
    column->addWidget(PreviewPanel);
    column->addWidget(CreateButtonPanel());
    OKBtn->setDefault(true);

    // Exceptions must not pass through Qt's signal handling, so each slot that does work catches
    // and reports its own.
    const auto changed = [this] { CatchAndReport([this] { SettingsChanged(); }); };
    connect(TrackBar, &QSlider::valueChanged, this, changed);
    connect(ProgressiveCheck, &QCheckBox::toggled, this, changed);
    connect(PreviewCheck, &QCheckBox::toggled, this, changed);
    connect(PreviewBtn, &QPushButton::clicked, this, [this] { CatchAndReport([this] { ComputePreview(); }); });
    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    // Set after the connections, so that the change signal fills in the percentage. There is no
    // sample yet, so no preview is computed.
    TrackBar->setValue(30);
}

QWidget* TJPEGCompressPrefsForm::CreateCompressionPanel()
{
    // The range has to match Reversed, which would otherwise give qualities outside 1 to 100.
    TrackBar->setRange(1, 100);
    PercentLabel->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    auto* caption = new QLabel(_sCompression);
    // The buddy makes the caption's shortcut key move the focus to the slider.
    caption->setBuddy(TrackBar);

    auto* panel = new QWidget;
    panel->setMinimumSize(FormWidth, 121);
    auto* grid = new QGridLayout(panel);
    grid->addWidget(caption, 0, 0, 1, 3);
    grid->addWidget(TrackBar, 1, 0, 1, 3);
    grid->addWidget(TwoLineLabel(_sHighQuality, Qt::AlignLeft), 2, 0);
    grid->addWidget(PercentLabel, 2, 1);
    grid->addWidget(TwoLineLabel(_sLowQuality, Qt::AlignRight), 2, 2);
    grid->addWidget(ProgressiveCheck, 3, 0, 1, 3);
    // Equal stretch on both outer columns leaves the percentage between them.
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(2, 1);
    return panel;
}

void TJPEGCompressPrefsForm::FillPreviewPanel()
{
    auto* grid = new QGridLayout(PreviewPanel);
    grid->addWidget(PreviewCheck, 0, 0);
    grid->addWidget(PreviewBtn, 0, 1);
    grid->addWidget(new QLabel(_sBefore), 1, 0, Qt::AlignCenter);
    grid->addWidget(new QLabel(_sAfter), 1, 1, Qt::AlignCenter);
    for (QLabel* picture : {OrgImage, JPEGImage}) {
        picture->setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
        // The frame takes 2 pixels on each side, so the label is 97x113 and the sample fits
        // without being cut.
        picture->setFixedSize(SampleWidth + 2 * SampleFrame, SampleHeight + 2 * SampleFrame);
        grid->addWidget(picture, 2, picture == OrgImage ? 0 : 1, Qt::AlignCenter);
    }
    KBLabel->setAlignment(Qt::AlignCenter);
    grid->addWidget(KBLabel, 3, 1);
}

QWidget* TJPEGCompressPrefsForm::CreateButtonPanel()
{
    auto* panel = new QWidget;
    auto* row = new QHBoxLayout(panel);
    row->setAlignment(Qt::AlignCenter);
    row->addWidget(OKBtn);
    row->addWidget(CancelBtn);
    return panel;
}

void TJPEGCompressPrefsForm::CreateTestPicture(TJPEGImage& image)
{
    // The inner block ends the canvas, and with it the painting, before the bitmap is handed on.
    TBitmap bitmap(SampleWidth, SampleHeight, pf32bit);
    {
        TCanvas canvas(bitmap);
        DrawHueFan(canvas);
        DrawOutlinedText(canvas, _sTestPicture);
    }
    image.Assign(bitmap);
}

void TJPEGCompressPrefsForm::SetJPEG(TJPEGImage& image)
{
    // Only the address is kept. The image must live until the dialog is done, when the settings
    // are written to it.
    m_jpeg = &image;
    TBitmap sample(image.ToBitmap32().Scaled(SampleWidth, SampleHeight, sfLinear));
    // The size of this sample is the base of the comparison in ComputePreview; a fourth byte in
    // each pixel would make the saving look larger.
    sample.SetPixelFormat(pf24bit);
    OrgImage->setPixmap(QPixmap::fromImage(sample.Image()));

    m_sample = {};  // no previews of settings half made
    SetCompressionQuality(image.CompressionQuality);
    SetProgressiveEncoding(image.ProgressiveEncoding);
    m_sample = sample;
    // Called directly because the controls send no signal when they already had these values, and
    // signals sent earlier found no sample.
    SettingsChanged();
}

void TJPEGCompressPrefsForm::SetPreview(bool value)
{
    PreviewPanel->setVisible(value);
}

bool TJPEGCompressPrefsForm::AutoPreview() const
{
    return PreviewCheck->isChecked();
}

void TJPEGCompressPrefsForm::SetAutoPreview(bool value)
{
    PreviewCheck->setChecked(value);
}

int TJPEGCompressPrefsForm::CompressionQuality() const
{
    return Reversed(TrackBar->value());
}

void TJPEGCompressPrefsForm::SetCompressionQuality(int value)
{
    // Out of range values are brought in first, so a quality of 0 counts as 1 and puts the slider
    // at 100.
    TrackBar->setValue(Reversed(std::clamp(value, 1, 100)));
}

bool TJPEGCompressPrefsForm::ProgressiveEncoding() const
{
    return ProgressiveCheck->isChecked();
}

void TJPEGCompressPrefsForm::SetProgressiveEncoding(bool value)
{
    ProgressiveCheck->setChecked(value);
}

void TJPEGCompressPrefsForm::done(int result)
{
    // The settings are written before the base class ends the dialog, so the caller finds them in
    // the image when exec returns. Without a call to SetJPEG there is nothing to write to.
    if (m_jpeg)
        ApplySettings(*m_jpeg);
    QDialog::done(result);
}

void TJPEGCompressPrefsForm::SettingsChanged()
{
    PercentLabel->setText(Format("%d%%", TrackBar->value()));
    // The button is of use only while previews are not made by themselves.
    PreviewBtn->setEnabled(!AutoPreview());
    if (AutoPreview())
        ComputePreview();
}

void TJPEGCompressPrefsForm::ApplySettings(TJPEGImage& image) const
{
    image.CompressionQuality = CompressionQuality();
    image.ProgressiveEncoding = ProgressiveEncoding();
}

void TJPEGCompressPrefsForm::ComputePreview()
{
    // For a panel in a dialog that is not on screen yet, isHidden is false unless the panel itself
    // was hidden. SetJPEG can therefore prepare a preview before the dialog is shown.
    if (PreviewPanel->isHidden() || m_sample.Empty())
        return;
    TJPEGImage compressed;
    compressed.Assign(m_sample);
    // The settings must be in place before Compress, which works with them.
    ApplySettings(compressed);
    compressed.Compress();
    JPEGImage->setPixmap(QPixmap::fromImage(compressed.ToBitmap().Image()));
    // If the sample takes 30000 bytes and the result 3000, this is 100 * (1 - 0.1), or 90 percent
    // smaller. A result larger than the sample gives a negative number.
    KBLabel->setText(Format(_sSmaller, 100 * (1 - Quotient(FileSize(compressed), FileSize(m_sample)))));
}

}  // namespace Lumora

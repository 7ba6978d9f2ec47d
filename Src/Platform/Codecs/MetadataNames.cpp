/*
 * Gives the names of numeric EXIF tags and IPTC fields from two constant tables. One pair of
 * functions lists a table's names through NamesIn, in table order; the other pair searches a table
 * from its start and answers with the name of the first match, or with an empty string. Nothing is
 * cached or changed, so the calls need no order. A new name takes just a new row, which both the
 * list and the search then pick up.
 */
#include "Platform/Codecs/MetadataNames.h"

#include <algorithm>

namespace Lumora {

namespace {

// One row of ExifNames. It does not say which directory a number belongs to, though EXIF numbers
// some directories separately: 0x0001 is InteroperabilityIndex here, while in a GPS directory it
// means GPSLatitudeRef. A caller must know where a tag was found before it uses the name.
struct TExifName {
    // Has to be unique, as the search stops at the first match: a second row with the same number
    // would show up in ExifTagNames but never be found by ExifTagName. The rows ascend by number,
    // though the search does not rely on it.
    Word Tag;
    // Not unique: FlashEnergy stands at both 0x920B and 0xA20B, so a name cannot always be turned
    // back into one tag. It may also differ from TExifTagId, where 0xA002 is tagPixelXDimension
    // but the row says ExifImageWidth.
    const char* Name;
};

// One row of IPTCNames. Record and data set identify a field only together: data set 10 is Urgency
// in record 2 but Subfile in record 8.
struct TIPTCName {
    Byte Record;
    Byte DataSet;
    const char* Name;
};

// clang-format off
constexpr TExifName ExifNames[] = {
    {0x0001, "InteroperabilityIndex"}, {0x0002, "InteroperabilityVersion"}, {0x000B, "ACDComment"},
    {0x00FE, "NewSubfileType"}, {0x00FF, "SubfileType"}, {0x0100, "ImageWidth"}, {0x0101, "ImageLength"},
    {0x0102, "BitsPerSample"}, {0x0103, "Compression"}, {0x0106, "PhotometricInterpretation"}, {0x010A, "FillOrder"},
    {0x010D, "DocumentName"}, {0x010E, "ImageDescription"}, {0x010F, "Make"}, {0x0110, "Model"},
    {0x0111, "StripOffsets"}, {0x0112, "Orientation"}, {0x0115, "SamplesPerPixel"}, {0x0116, "RowsPerStrip"},
    {0x0117, "StripByteCounts"}, {0x0118, "MinSampleValue"}, {0x0119, "MaxSampleValue"}, {0x011A, "XResolution"},
    {0x011B, "YResolution"}, {0x011C, "PlanarConfiguration"}, {0x011D, "PageName"}, {0x011E, "XPosition"},
    {0x011F, "YPosition"}, {0x0120, "FreeOffsets"}, {0x0121, "FreeByteCounts"}, {0x0122, "GrayReponseUnit"},
    {0x0123, "GrayReponseCurve"}, {0x0124, "T4Options"}, {0x0125, "T6Options"}, {0x0128, "ResolutionUnit"},
    {0x0129, "PageNumber"}, {0x012D, "TransferFunction"}, {0x0131, "Software"}, {0x0132, "DateTime"},
    {0x013B, "Artist"}, {0x013C, "HostComputer"}, {0x013D, "Predictor"}, {0x013E, "WhitePoint"},
    {0x013F, "PrimaryChromaticities"}, {0x0140, "ColorMap"}, {0x0141, "HalfToneHints"}, {0x0142, "TileWidth"},
    {0x0143, "TileLength"}, {0x0144, "TileOffsets"}, {0x0145, "TileByteCounts"}, {0x014A, "SubIFDs"},
    {0x014C, "InkSet"}, {0x014D, "InkNames"}, {0x014E, "NumberOfInks"}, {0x0150, "DotRange"}, {0x0151, "TargetPrinter"},
    {0x0152, "ExtraSample"}, {0x0153, "SampleFormat"}, {0x0154, "SMinSampleValue"}, {0x0155, "SMaxSampleValue"},
    {0x0156, "TransferRange"}, {0x0157, "ClipPath"}, {0x0158, "XClipPathUnits"}, {0x0159, "YClipPathUnits"},
    {0x015A, "Indexed"}, {0x015B, "JPEGTables"}, {0x015F, "OPIProxy"}, {0x0200, "JPEGProc"},
    {0x0201, "JPEGInterchangeFormat"}, {0x0202, "JPEGInterchangeFormatLength"}, {0x0203, "JPEGRestartInterval"},
    {0x0205, "JPEGLosslessPredictors"}, {0x0206, "JPEGPointTransforms"}, {0x0207, "JPEGQTables"},
    {0x0208, "JPEGDCTables"}, {0x0209, "JPEGACTables"}, {0x0211, "YCbCrCoefficients"}, {0x0212, "YCbCrSubSampling"},
    {0x0213, "YCbCrPositioning"}, {0x0214, "ReferenceBlackWhite"}, {0x02BC, "ExtensibleMetadataPlatform"},
    {0x0301, "Gamma"}, {0x0302, "ICCProfileDescriptor"}, {0x0303, "SRGBRenderingIntent"}, {0x0320, "ImageTitle"},
    {0x1000, "RelatedImageFileFormat"}, {0x1001, "RelatedImageWidth"}, {0x1002, "RelatedImageHeight"},
    {0x5001, "ResolutionXUnit"}, {0x5002, "ResolutionYUnit"}, {0x5003, "ResolutionXLengthUnit"},
    {0x5004, "ResolutionYLengthUnit"}, {0x5005, "PrintFlags"}, {0x5006, "PrintFlagsVersion"},
    {0x5007, "PrintFlagsCrop"}, {0x5008, "PrintFlagsBleedWidth"}, {0x5009, "PrintFlagsBleedWidthScale"},
    {0x500A, "HalftoneLPI"}, {0x500B, "HalftoneLPIUnit"}, {0x500C, "HalftoneDegree"}, {0x500D, "HalftoneShape"},
    {0x500E, "HalftoneMisc"}, {0x500F, "HalftoneScreen"}, {0x5010, "JPEGQuality"}, {0x5011, "GridSize"},
    {0x5012, "ThumbnailFormat"}, {0x5013, "ThumbnailWidth"}, {0x5014, "ThumbnailHeight"},
    {0x5015, "ThumbnailColorDepth"}, {0x5016, "ThumbnailPlanes"}, {0x5017, "ThumbnailRawBytes"},
    {0x5018, "ThumbnailSize"}, {0x5019, "ThumbnailCompressedSize"}, {0x501A, "ColorTransferFunction"},
    {0x501B, "ThumbnailData"}, {0x5020, "ThumbnailImageWidth"}, {0x5021, "ThumbnailImageHeight"},
    {0x5022, "ThumbnailBitsPerSample"}, {0x5023, "ThumbnailCompression"}, {0x5024, "ThumbnailPhotometricInterp"},
    {0x5025, "ThumbnailImageDescription"}, {0x5026, "ThumbnailEquipMake"}, {0x5027, "ThumbnailEquipModel"},
    {0x5028, "ThumbnailStripOffsets"}, {0x5029, "ThumbnailOrientation"}, {0x502A, "ThumbnailSamplesPerPixel"},
    {0x502B, "ThumbnailRowsPerStrip"}, {0x502C, "ThumbnailStripBytesCount"}, {0x502D, "ThumbnailResolutionX"},
    {0x502E, "ThumbnailResolutionY"}, {0x502F, "ThumbnailPlanarConfig"}, {0x5030, "ThumbnailResolutionUnit"},
    {0x5031, "ThumbnailTransferFunction"}, {0x5032, "ThumbnailSoftwareUsed"}, {0x5033, "ThumbnailDateTime"},
    {0x5034, "ThumbnailArtist"}, {0x5035, "ThumbnailWhitePoint"}, {0x5036, "ThumbnailPrimaryChromaticities"},
    {0x5037, "ThumbnailYCbCrCoefficients"}, {0x5038, "ThumbnailYCbCrSubsampling"},
    {0x5039, "ThumbnailYCbCrPositioning"}, {0x503A, "ThumbnailRefBlackWhite"}, {0x503B, "ThumbnailCopyRight"},
    {0x5090, "LuminanceTable"}, {0x5091, "ChrominanceTable"}, {0x5100, "FrameDelay"}, {0x5101, "LoopCount"},
    {0x5110, "PixelUnit"}, {0x5111, "PixelPerUnitX"}, {0x5112, "PixelPerUnitY"}, {0x5113, "PaletteHistogram"},
    {0x800D, "ImageID"}, {0x80E3, "Matteing"}, {0x80E4, "DataType"}, {0x80E5, "ImageDepth"}, {0x80E6, "TileDepth"},
    {0x828D, "CFARepeatPatternDim"}, {0x828E, "CFAPattern"}, {0x828F, "BatteryLevel"}, {0x8298, "Copyright"},
    {0x829A, "ExposureTime"}, {0x829D, "FNumber"}, {0x83BB, "IPTC/NAA"}, {0x84E3, "IT8RasterPadding"},
    {0x84E5, "IT8ColorTable"}, {0x8649, "ImageResourceInformation"}, {0x8769, "ExifOffset"},
    {0x8773, "InterColorProfile"}, {0x8822, "ExposureProgram"}, {0x8824, "SpectralSensitivity"}, {0x8825, "GPSInfo"},
    {0x8827, "ISOSpeedRatings"}, {0x8828, "OECF"}, {0x8829, "Interlace"}, {0x882A, "TimeZoneOffset"},
    {0x882B, "SelfTimerMode"}, {0x9000, "ExifVersion"}, {0x9003, "DateTimeOriginal"}, {0x9004, "DateTimeDigitized"},
    {0x9101, "ComponentsConfiguration"}, {0x9102, "CompressedBitsPerPixel"}, {0x9201, "ShutterSpeedValue"},
    {0x9202, "ApertureValue"}, {0x9203, "BrightnessValue"}, {0x9204, "ExposureBiasValue"}, {0x9205, "MaxApertureValue"},
    {0x9206, "SubjectDistance"}, {0x9207, "MeteringMode"}, {0x9208, "LightSource"}, {0x9209, "Flash"},
    {0x920A, "FocalLength"}, {0x920B, "FlashEnergy"}, {0x920C, "SpatialFrequencyResponse"}, {0x920D, "Noise"},
    {0x920E, "FocalPlaneXResolution"}, {0x920F, "FocalPlaneYResolution"}, {0x9210, "FocalPlaneResolutionUnit"},
    {0x9211, "ImageNumber"}, {0x9212, "SecurityClassification"}, {0x9213, "ImageHistory"}, {0x9214, "SubjectLocation"},
    {0x9215, "ExposureIndex"}, {0x9216, "TIFF/EPStandardID"}, {0x9217, "SensingMethod"}, {0x923F, "StoNits"},
    {0x927C, "MakerNote"}, {0x9286, "UserComment"}, {0x9290, "SubSecTime"}, {0x9291, "SubSecTimeOriginal"},
    {0x9292, "SubSecTimeDigitized"}, {0x935C, "ImageSourceData"}, {0x9C9B, "Title"}, {0x9C9C, "Comments"},
    {0x9C9D, "Author"}, {0x9C9E, "Keywords"}, {0x9C9F, "Subject"}, {0xA000, "FlashPixVersion"}, {0xA001, "ColorSpace"},
    {0xA002, "ExifImageWidth"}, {0xA003, "ExifImageLength"}, {0xA004, "RelatedSoundFile"},
    {0xA005, "InteroperabilityOffset"}, {0xA20B, "FlashEnergy"}, {0xA20C, "SpatialFrequencyResponse"},
    {0xA20E, "FocalPlaneXResolution"}, {0xA20F, "FocalPlaneYResolution"}, {0xA210, "FocalPlaneResolutionUnit"},
    {0xA211, "ImageNumber"}, {0xA212, "SecurityClassification"}, {0xA213, "ImageHistory"}, {0xA214, "SubjectLocation"},
    {0xA215, "ExposureIndex"}, {0xA216, "TIFF/EPStandardID"}, {0xA217, "SensingMethod"}, {0xA300, "FileSource"},
    {0xA301, "SceneType"}, {0xA302, "CFAPattern"}, {0xA401, "CustomRendered"}, {0xA402, "ExposureMode"},
    {0xA403, "WhiteBalance"}, {0xA404, "DigitalZoomRatio"}, {0xA405, "FocalLengthin35mmFilm"},
    {0xA406, "SceneCaptureType"}, {0xA407, "GainControl"}, {0xA408, "Contrast"}, {0xA409, "Saturation"},
    {0xA40A, "Sharpness"}, {0xA40B, "DeviceSettingDescription"}, {0xA40C, "SubjectDistanceRange"},
    {0xA420, "ImageUniqueID"},
};

/// The first stands for no field.
constexpr TIPTCName IPTCNames[] = {
    {0, 0, "SKIP"}, {2, 5, "ObjectName"}, {2, 10, "Urgency"}, {2, 12, "SubRef"}, {2, 15, "Category"},
    {2, 20, "SuppCategory"}, {2, 22, "FixtureID"}, {2, 25, "Keywords"}, {2, 40, "SpecialInstru"},
    {2, 55, "DateCreated"}, {2, 60, "TimeCreated"}, {2, 65, "OriginatingProgram"}, {2, 70, "ProgramVersion"},
    {2, 80, "ByLine"}, {2, 85, "ByLineTitle"}, {2, 90, "City"}, {2, 92, "SubLocation"}, {2, 95, "State"},
    {2, 100, "LocationCode"}, {2, 101, "LocationName"}, {2, 103, "TransmissionRef"}, {2, 105, "ImageHeadline"},
    {2, 110, "ImageCredit"}, {2, 115, "Source"}, {2, 116, "Copyright"}, {2, 118, "Contact"}, {2, 120, "ImageCaption"},
    {2, 122, "ImageCaptionWriter"}, {2, 130, "ImageType"}, {2, 131, "Orientation"}, {2, 135, "LangID"},
    {8, 10, "Subfile"},
};
// clang-format on

QStringList NamesIn(const auto& table)
{
    // The table comes by reference so that it stays an array of known length; by value it would
    // decay to a pointer, which the loop cannot walk. The entry type only needs a Name, so one
    // body serves both tables.
    QStringList names;
    for (const auto& entry : table)
        names.append(entry.Name);
    return names;
}

}  // namespace

QStringList ExifTagNames()
{
    // Repeated names are kept, so both FlashEnergy rows appear. A position in the list is not a
    // tag number.
    return NamesIn(ExifNames);
}

QStringList IPTCFieldNames()
{
    // SKIP comes along as entry 0, so ObjectName is entry 1. Leaving it out or sorting the list
    // would shift the positions against the table.
    return NamesIn(IPTCNames);
}

QString ExifTagName(Word tag)
{
    // Compares the Tag of one row after another. 0x9209 stops at Flash; 0xC634, tagDNGPrivateData,
    // has no row and runs to the end.
    const auto* found = std::ranges::find(ExifNames, tag, &TExifName::Tag);
    // Without a match found points past the last row, so this test must come before Name is read.
    // The literal makes a QString that is empty but not null: callers have to ask isEmpty(), not
    // isNull().
    return found == std::end(ExifNames) ? "" : found->Name;
}

QString IPTCFieldName(int record, int dataSet)
{
    // The row's bytes widen to int for the comparison, so a large number is not cut: record 258
    // matches nothing instead of wrapping to 2. Record 2 with data set 120 gives ImageCaption.
    const auto* found = std::ranges::find_if(
        IPTCNames, [&](const TIPTCName& name) { return name.Record == record && name.DataSet == dataSet; });
    // The pair 0 and 0 does have a row, so it gives SKIP and not an empty string.
    return found == std::end(IPTCNames) ? "" : found->Name;
}

}  // namespace Lumora

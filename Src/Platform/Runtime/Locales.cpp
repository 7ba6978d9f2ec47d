/*
 * Holds a table of Windows locales and converts text between Qt's UTF-16 strings and Windows code
 * pages through iconv. Both directions run through Convert, which works on raw bytes: FromCodePage
 * has it write UTF-16 in the machine's byte order and builds a string from that, while ToCodePage
 * hands it a string's memory as bytes. The two choose the size of the unit to skip on failure and
 * the substitute, which has to be in the target encoding already. Each conversion opens and closes
 * its own converter, so calls share no state.
 */
#include "Platform/Runtime/Locales.h"

#include <cerrno>

#include <iconv.h>

namespace Lumora {

namespace {

// The rows ascend by identifier without duplicates, and a new row has to keep that, since
// KnownLocales promises the order. The low ten bits of an identifier give the primary language and
// the rest the variant, so German is spread over 0x0407, 0x0807 and 0x0C07 and more. Language and
// country together are not a key: sr with RS matches both 0x081A with code page 1250 and 0x0C1A
// with 1251. The codes also vary in length, as kok, syr and the country 029 show.
constexpr TLocaleFacts Locales[] = {
    {0x0401, "ARA", "ar", "SA", 1256, "Arabic (Saudi Arabia)"},
    {0x0402, "BGR", "bg", "BG", 1251, "Bulgarian"},
    {0x0403, "CAT", "ca", "ES", 1252, "Catalan"},
    {0x0404, "CHT", "zh", "TW", 950, "Chinese (Taiwan)"},
    {0x0405, "CSY", "cs", "CZ", 1250, "Czech"},
    {0x0406, "DAN", "da", "DK", 1252, "Danish"},
    {0x0407, "DEU", "de", "DE", 1252, "German (Germany)"},
    {0x0408, "ELL", "el", "GR", 1253, "Greek"},
    {0x0409, "ENU", "en", "US", 1252, "English (United States)"},
    {0x040A, "ESP", "es", "ES", 1252, "Spanish (Traditional Sort)"},
    {0x040B, "FIN", "fi", "FI", 1252, "Finnish"},
    {0x040C, "FRA", "fr", "FR", 1252, "French (France)"},
    {0x040D, "HEB", "he", "IL", 1255, "Hebrew"},
    {0x040E, "HUN", "hu", "HU", 1250, "Hungarian"},
    {0x040F, "ISL", "is", "IS", 1252, "Icelandic"},
    {0x0410, "ITA", "it", "IT", 1252, "Italian (Italy)"},
    {0x0411, "JPN", "ja", "JP", 932, "Japanese"},
    {0x0412, "KOR", "ko", "KR", 949, "Korean"},
    {0x0413, "NLD", "nl", "NL", 1252, "Dutch (Netherlands)"},
    {0x0414, "NOR", "nb", "NO", 1252, "Norwegian (Bokmal)"},
    {0x0415, "PLK", "pl", "PL", 1250, "Polish"},
    {0x0416, "PTB", "pt", "BR", 1252, "Portuguese (Brazil)"},
    {0x0418, "ROM", "ro", "RO", 1250, "Romanian"},
    {0x0419, "RUS", "ru", "RU", 1251, "Russian"},
    {0x041A, "HRV", "hr", "HR", 1250, "Croatian"},
    {0x041B, "SKY", "sk", "SK", 1250, "Slovak"},
    {0x041C, "SQI", "sq", "AL", 1250, "Albanian"},
    {0x041D, "SVE", "sv", "SE", 1252, "Swedish"},
    {0x041E, "THA", "th", "TH", 874, "Thai"},
    {0x041F, "TRK", "tr", "TR", 1254, "Turkish"},
    {0x0420, "URD", "ur", "PK", 1256, "Urdu"},
    {0x0421, "IND", "id", "ID", 1252, "Indonesian"},
    {0x0422, "UKR", "uk", "UA", 1251, "Ukrainian"},
    {0x0423, "BEL", "be", "BY", 1251, "Belarusian"},
    {0x0424, "SLV", "sl", "SI", 1250, "Slovenian"},
    {0x0425, "ETI", "et", "EE", 1257, "Estonian"},
    {0x0426, "LVI", "lv", "LV", 1257, "Latvian"},
    {0x0427, "LTH", "lt", "LT", 1257, "Lithuanian"},
    {0x0429, "FAR", "fa", "IR", 1256, "Farsi"},
    {0x042A, "VIT", "vi", "VN", 1258, "Vietnamese"},
    {0x042B, "HYE", "hy", "AM", 0, "Armenian"},
    {0x042C, "AZE", "az", "AZ", 1254, "Azeri (Latin)"},
    {0x042D, "EUQ", "eu", "ES", 1252, "Basque"},
    {0x042F, "MKI", "mk", "MK", 1251, "Macedonian (FYROM)"},
    {0x0436, "AFK", "af", "ZA", 1252, "Afrikaans"},
    {0x0437, "KAT", "ka", "GE", 0, "Georgian"},
    {0x0438, "FOS", "fo", "FO", 1252, "Faeroese"},
    {0x0439, "HIN", "hi", "IN", 0, "Hindi"},
    {0x043E, "MSL", "ms", "MY", 1252, "Malay (Malaysia)"},
    {0x043F, "KKZ", "kk", "KZ", 1251, "Kazakh"},
    {0x0440, "KYR", "ky", "KG", 1251, "Kyrgyz (Cyrillic)"},
    {0x0441, "SWK", "sw", "KE", 1252, "Swahili"},
    {0x0443, "UZB", "uz", "UZ", 1254, "Uzbek (Latin)"},
    {0x0444, "TTT", "tt", "RU", 1251, "Tatar"},
    {0x0446, "PAN", "pa", "IN", 0, "Punjabi"},
    {0x0447, "GUJ", "gu", "IN", 0, "Gujarati"},
    {0x0449, "TAM", "ta", "IN", 0, "Tamil"},
    {0x044A, "TEL", "te", "IN", 0, "Telugu"},
    {0x044B, "KAN", "kn", "IN", 0, "Kannada"},
    {0x044E, "MAR", "mr", "IN", 0, "Marathi"},
    {0x044F, "SAN", "sa", "IN", 0, "Sanskrit"},
    {0x0450, "MON", "mn", "MN", 1251, "Mongolian (Cyrillic)"},
    {0x0456, "GLC", "gl", "ES", 1252, "Galician"},
    {0x0457, "KNK", "kok", "IN", 0, "Konkani"},
    {0x045A, "SYR", "syr", "SY", 0, "Syriac"},
    {0x0465, "DIV", "dv", "MV", 0, "Divehi"},
    {0x0801, "ARI", "ar", "IQ", 1256, "Arabic (Iraq)"},
    {0x0804, "CHS", "zh", "CN", 936, "Chinese (PRC)"},
    {0x0807, "DES", "de", "CH", 1252, "German (Switzerland)"},
    {0x0809, "ENG", "en", "GB", 1252, "English (United Kingdom)"},
    {0x080A, "ESM", "es", "MX", 1252, "Spanish (Mexico)"},
    {0x080C, "FRB", "fr", "BE", 1252, "French (Belgium)"},
    {0x0810, "ITS", "it", "CH", 1252, "Italian (Switzerland)"},
    {0x0813, "NLB", "nl", "BE", 1252, "Dutch (Belgium)"},
    {0x0814, "NON", "nn", "NO", 1252, "Norwegian (Nynorsk)"},
    {0x0816, "PTG", "pt", "PT", 1252, "Portuguese (Portugal)"},
    {0x081A, "SRL", "sr", "RS", 1250, "Serbian (Latin)"},
    {0x081D, "SVF", "sv", "FI", 1252, "Swedish (Finland)"},
    {0x082C, "AZC", "az", "AZ", 1251, "Azeri (Cyrillic)"},
    {0x083E, "MSB", "ms", "BN", 1252, "Malay (Brunei Darussalam)"},
    {0x0843, "UZC", "uz", "UZ", 1251, "Uzbek (Cyrillic)"},
    {0x0C01, "ARE", "ar", "EG", 1256, "Arabic (Egypt)"},
    {0x0C04, "ZHH", "zh", "HK", 950, "Chinese (Hong Kong)"},
    {0x0C07, "DEA", "de", "AT", 1252, "German (Austria)"},
    {0x0C09, "ENA", "en", "AU", 1252, "English (Australia)"},
    {0x0C0A, "ESN", "es", "ES", 1252, "Spanish (International Sort)"},
    {0x0C0C, "FRC", "fr", "CA", 1252, "French (Canada)"},
    {0x0C1A, "SRB", "sr", "RS", 1251, "Serbian (Cyrillic)"},
    {0x1001, "ARL", "ar", "LY", 1256, "Arabic (Libya)"},
    {0x1004, "ZHI", "zh", "SG", 936, "Chinese (Singapore)"},
    {0x1007, "DEL", "de", "LU", 1252, "German (Luxembourg)"},
    {0x1009, "ENC", "en", "CA", 1252, "English (Canada)"},
    {0x100A, "ESG", "es", "GT", 1252, "Spanish (Guatemala)"},
    {0x100C, "FRS", "fr", "CH", 1252, "French (Switzerland)"},
    {0x1401, "ARG", "ar", "DZ", 1256, "Arabic (Algeria)"},
    {0x1404, "ZHM", "zh", "MO", 950, "Chinese (Macau)"},
    {0x1407, "DEC", "de", "LI", 1252, "German (Liechtenstein)"},
    {0x1409, "ENZ", "en", "NZ", 1252, "English (New Zealand)"},
    {0x140A, "ESC", "es", "CR", 1252, "Spanish (Costa Rica)"},
    {0x140C, "FRL", "fr", "LU", 1252, "French (Luxembourg)"},
    {0x1801, "ARM", "ar", "MA", 1256, "Arabic (Morocco)"},
    {0x1809, "ENI", "en", "IE", 1252, "English (Ireland)"},
    {0x180A, "ESA", "es", "PA", 1252, "Spanish (Panama)"},
    {0x180C, "FRM", "fr", "MC", 1252, "French (Monaco)"},
    {0x1C01, "ART", "ar", "TN", 1256, "Arabic (Tunisia)"},
    {0x1C09, "ENS", "en", "ZA", 1252, "English (South Africa)"},
    {0x1C0A, "ESD", "es", "DO", 1252, "Spanish (Dominican Republic)"},
    {0x2001, "ARO", "ar", "OM", 1256, "Arabic (Oman)"},
    {0x2009, "ENJ", "en", "JM", 1252, "English (Jamaica)"},
    {0x200A, "ESV", "es", "VE", 1252, "Spanish (Venezuela)"},
    {0x2401, "ARY", "ar", "YE", 1256, "Arabic (Yemen)"},
    {0x2409, "ENB", "en", "029", 1252, "English (Caribbean)"},
    {0x240A, "ESO", "es", "CO", 1252, "Spanish (Colombia)"},
    {0x2801, "ARS", "ar", "SY", 1256, "Arabic (Syria)"},
    {0x2809, "ENL", "en", "BZ", 1252, "English (Belize)"},
    {0x280A, "ESR", "es", "PE", 1252, "Spanish (Peru)"},
    {0x2C01, "ARJ", "ar", "JO", 1256, "Arabic (Jordan)"},
    {0x2C09, "ENT", "en", "TT", 1252, "English (Trinidad)"},
    {0x2C0A, "ESS", "es", "AR", 1252, "Spanish (Argentina)"},
    {0x3001, "ARB", "ar", "LB", 1256, "Arabic (Lebanon)"},
    {0x3009, "ENW", "en", "ZW", 1252, "English (Zimbabwe)"},
    {0x300A, "ESF", "es", "EC", 1252, "Spanish (Ecuador)"},
    {0x3401, "ARK", "ar", "KW", 1256, "Arabic (Kuwait)"},
    {0x3409, "ENP", "en", "PH", 1252, "English (Philippines)"},
    {0x340A, "ESL", "es", "CL", 1252, "Spanish (Chile)"},
    {0x3801, "ARU", "ar", "AE", 1256, "Arabic (U.A.E.)"},
    {0x380A, "ESY", "es", "UY", 1252, "Spanish (Uruguay)"},
    {0x3C01, "ARH", "ar", "BH", 1256, "Arabic (Bahrain)"},
    {0x3C0A, "ESZ", "es", "PY", 1252, "Spanish (Paraguay)"},
    {0x4001, "ARQ", "ar", "QA", 1256, "Arabic (Qatar)"},
    {0x400A, "ESB", "es", "BO", 1252, "Spanish (Bolivia)"},
    {0x440A, "ESE", "es", "SV", 1252, "Spanish (El Salvador)"},
    {0x480A, "ESH", "es", "HN", 1252, "Spanish (Honduras)"},
    {0x4C0A, "ESI", "es", "NI", 1252, "Spanish (Nicaragua)"},
    {0x500A, "ESU", "es", "PR", 1252, "Spanish (Puerto Rico)"},
};

// The byte order is named because plain UTF-16 lets iconv put a byte order mark before its output,
// which would end up as an extra first character in the QString.
constexpr const char* Utf16 = Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? "UTF-16LE" : "UTF-16BE";

// Gives iconv's name for a code page, so 1252 becomes CP1252. Callers pass the temporary on as a
// plain character pointer, which stays valid until the call to Convert is over.
QByteArray EncodingName(int codePage)
{
    constexpr int Utf8CodePage = 65001;
    return codePage == Utf8CodePage ? "UTF-8" : "CP" + QByteArray::number(codePage);
}

/// Each unit of the input that cannot be converted gives the substitute.
std::optional<QByteArray> Convert(const char* from, const char* to, QByteArray input, std::size_t unitSize,
                                  QByteArrayView substitute)
{
    // The target comes first in iconv_open, the reverse of the order of the parameters here.
    const iconv_t converter = iconv_open(to, from);
    // Failure is the value -1, not null. Nothing is open yet, so this exit needs no iconv_close.
    // An unknown code page is noticed here even for empty input.
    if (converter == iconv_t(-1))
        return std::nullopt;

    QByteArray output;
    // Converts up to one block of output and moves the caller's pointer and count past what was
    // read. The output is appended before the result is reported, so the characters ahead of a bad
    // one are kept.
    const auto run = [&](char** in, std::size_t* inLeft) {
        std::array<char, 1024> block;
        char* out = block.data();
        std::size_t room = block.size();
        // A full block is no failure: iconv stops between characters with E2BIG, and the next
        // round goes on from there. errno means something only after iconv has returned -1, hence
        // the order of the two tests.
        const bool accepted = iconv(converter, in, inLeft, &out, &room) != std::size_t(-1) || errno == E2BIG;
        output.append(block.data(), out - block.data());
        return accepted;
    };
    // iconv wants a pointer to non-const bytes, which is why the input comes as a QByteArray of
    // its own.
    char* in = input.data();
    // If the second of three bytes is bad, the first round converts one byte, fails with 2 left
    // and skips one; the second round converts the last, giving something like A?B. Empty input
    // skips the loop and gives an empty result, not nullopt.
    for (std::size_t left = input.size(); left > 0;) {
        if (!run(&in, &left)) {
            // Writes out a letter that is still held back and resets the converter. Without this
            // the letter would land behind the substitute.
            run(nullptr, nullptr);
            // A character that takes two UTF-16 units and is not in the code page gives two
            // substitutes: first the high surrogate fails, then the low one on its own.
            output += substitute;
            in += unitSize;
            // This cannot wrap below zero: the unit is a single byte, or two for UTF-16 input,
            // whose byte count is even.
            left -= unitSize;
        }
    }
    run(nullptr, nullptr);  // some code pages hold a letter back in case an accent follows
    iconv_close(converter);
    return output;
}

// Borrows the memory of the text, so the view must not outlive it. The size is in bytes: the one
// unit of u"?" gives 2.
QByteArrayView BytesOf(QStringView text)
{
    return {reinterpret_cast<const char*>(text.data()), text.size() * qsizetype(sizeof(QChar))};
}

}  // namespace

// The span covers a constant array with static storage, so callers may keep it. Its length comes
// from the array, and a new row needs no count changed.
std::span<const TLocaleFacts> KnownLocales()
{
    return Locales;
}

std::optional<QString> FromCodePage(QByteArrayView bytes, int codePage)
{
    // Failures are skipped byte by byte, so in a double-byte code page such as 932 the byte after
    // a bad lead byte is tried on its own. The question mark is UTF-16 because it joins UTF-16
    // output.
    const auto units = Convert(EncodingName(codePage), Utf16, bytes.toByteArray(), 1, BytesOf(u"?"));
    if (!units)
        return std::nullopt;
    // The constructor counts in QChars, not bytes, and copies them, so the buffer may go
    // afterwards.
    return QString(reinterpret_cast<const QChar*>(units->constData()), units->size() / qsizetype(sizeof(QChar)));
}

std::optional<QByteArray> ToCodePage(QStringView text, int codePage)
{
    // Here the substitute is a single byte, since it joins the code page's output without passing
    // through iconv.
    return Convert(Utf16, EncodingName(codePage), BytesOf(text).toByteArray(), sizeof(QChar), "?");
}

}  // namespace Lumora

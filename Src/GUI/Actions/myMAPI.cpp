#include "GUI/Actions/myMAPI.h"

#include "Platform/Desktop/Launch.h"
#include "Platform/Desktop/Services.h"
#include "Platform/Runtime/Text.h"
#include "Platform/Widgets/MessageBoxes.h"

#include <algorithm>

namespace Lumora::myMAPI {

constinit QString MAPIDLL;

namespace {

constinit std::optional<bool> CommandFound;

struct TCodeText {
    Cardinal Code;
    const char* Text;
};

constexpr TCodeText CodeTexts[] = {
    {SUCCESS_SUCCESS, "Erfolgreich !!! (Aber Absenden nicht garantiert.)"},
    {MAPI_USER_ABORT, "Benutzer hat Senden abgebrochen oder MAPI nicht installiert."},
    {MAPI_E_FAILURE, "Unbekannter Fehler."},
    {MAPI_E_LOGIN_FAILURE, "Benutzerlogin (z.B. bei Outlook) fehlgeschlagen."},
    {MAPI_E_INSUFFICIENT_MEMORY, "Nicht genug Speicher."},
    {MAPI_E_TOO_MANY_FILES, "Zu viele Dateien zum Anhängen."},
    {MAPI_E_TOO_MANY_RECIPIENTS, "Zu viele Empfänger angegeben."},
    {MAPI_E_ATTACHMENT_NOT_FOUND, "Datei zum Anhängen nicht gefunden"},
    {MAPI_E_ATTACHMENT_OPEN_FAILURE, "Datei zum Anhängen konnte nicht geöffnet werden."},
    {MAPI_E_UNKNOWN_RECIPIENT,
     "Empfänger nicht in Adressbuch gefunden. (Nur möglich, wenn Emailadresse nicht angegeben.)"},
    {MAPI_E_BAD_RECIPTYPE, "Empfängertyp nicht MAPI_TO, MAPI_CC oder MAPI_BCC."},
    {MAPI_E_TEXT_TOO_LARGE, "Text zu groß."},
    {MAPI_E_AMBIGUOUS_RECIPIENT, "Empfänger nicht eindeutig. (Nur möglich, wenn Emailadresse nicht angegeben.)"}};

constexpr TResourceString _sUnknownCode{"Unbekannter MAPI-Fehler: %d"};

QStringList AddressesOf(const MapiMessage& message, TRecipClass recipClass)
{
    QStringList addresses;
    for (const MapiRecipDesc& recip : message.Recips) {
        if (recip.RecipClass == recipClass)
            addresses << (recip.Address.isEmpty() ? recip.Name : recip.Address);
    }
    return addresses;
}

TMapiCode ToCode(Desktop::TMailResult result)
{
    using enum Desktop::TMailResult;
    switch (result) {
    case Done: return SUCCESS_SUCCESS;
    case FileNotFound: return MAPI_E_ATTACHMENT_NOT_FOUND;
    case NoMailProgram: return MAPI_USER_ABORT;
    case FileNotReadable: return MAPI_E_ATTACHMENT_OPEN_FAILURE;
    default: return MAPI_E_FAILURE;
    }
}

}  // namespace

bool InitMapi()
{
    if (!CommandFound)
        CommandFound = Desktop::IsProgram(MAPIDLL);
    return *CommandFound;
}

Cardinal MapiSendMail(LHANDLE, Cardinal, const MapiMessage& message, Cardinal flags, Cardinal)
{
    if (!InitMapi())
        return MAPI_USER_ABORT;
    if (!(flags & MAPI_DIALOG))
        return MAPI_E_FAILURE;
    Desktop::TMail mail{message.Subject, message.NoteText, AddressesOf(message, MAPI_TO), AddressesOf(message, MAPI_CC),
                        AddressesOf(message, MAPI_BCC)};
    for (const MapiFileDesc& file : message.Files)
        mail.Attachments << file.PathName;
    return ToCode(Desktop::ComposeMail(mail, MAPIDLL));
}

Cardinal MapiLogOn(Cardinal, const char*, const char*, Cardinal, Cardinal, LHANDLE*)
{
    return MAPI_USER_ABORT;
}

Cardinal MapiLogOff(LHANDLE, Cardinal, Cardinal, Cardinal)
{
    return MAPI_USER_ABORT;
}

Cardinal MapiSendDocuments(Cardinal, const char*, const char*, const char*, Cardinal)
{
    return MAPI_USER_ABORT;
}

Cardinal MapiFindNext(LHANDLE, Cardinal, const char*, const char*, Cardinal, Cardinal, char*)
{
    return MAPI_USER_ABORT;
}

Cardinal MapiReadMail(LHANDLE, Cardinal, const char*, Cardinal, Cardinal, MapiMessage**)
{
    return MAPI_USER_ABORT;
}

Cardinal MapiSaveMail(LHANDLE, Cardinal, const MapiMessage&, Cardinal, Cardinal, char*)
{
    return MAPI_USER_ABORT;
}

Cardinal MapiDeleteMail(LHANDLE, Cardinal, const char*, Cardinal, Cardinal)
{
    return MAPI_USER_ABORT;
}

Cardinal MapiFreeBuffer(void*)
{
    return MAPI_USER_ABORT;
}

Cardinal MapiAddress(LHANDLE, Cardinal, const char*, Cardinal, const char*, Cardinal, const MapiRecipDesc*, Cardinal,
                     Cardinal, Cardinal*, MapiRecipDesc**)
{
    return MAPI_USER_ABORT;
}

Cardinal MapiDetails(LHANDLE, Cardinal, const MapiRecipDesc&, Cardinal, Cardinal)
{
    return MAPI_USER_ABORT;
}

Cardinal MapiResolveName(LHANDLE, Cardinal, const char*, Cardinal, Cardinal, MapiRecipDesc**)
{
    return MAPI_USER_ABORT;
}

Cardinal SimpleSendMail(const QString& subject, const QString& body, const QString& senderName,
                        const QString& senderAddress, const QString& recipientName, const QString& recipientAddress,
                        const QStringList& attachments, const QStringList&, bool showDialog)
{
    MapiMessage message{subject, body, MapiRecipDesc{MAPI_ORIG, senderName, senderAddress}};
    if (!recipientName.isEmpty() || !recipientAddress.isEmpty())
        message.Recips.push_back({MAPI_TO, recipientName, recipientAddress});
    for (const QString& fileName : attachments)
        message.Files.push_back({fileName});
    return MapiSendMail(0, 0, message, showDialog ? MAPI_LOGON_UI | MAPI_DIALOG : 0, 0);
}

void MAPIErrorMsg(Cardinal code)
{
    const auto* known = std::ranges::find(CodeTexts, code, &TCodeText::Code);
    MessageDlg(known == std::end(CodeTexts) ? Format(_sUnknownCode, code) : TResourceString(known->Text).Text(),
               code == SUCCESS_SUCCESS ? mtInformation : mtError);
}

void StartUp()
{
    MAPIDLL = Desktop::MailCommand;
}

void ShutDown()
{
    MAPIDLL.clear();
    CommandFound.reset();
}

}  // namespace Lumora::myMAPI

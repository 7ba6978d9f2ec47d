#pragma once

#include "Platform/Runtime/Numbers.h"

#include <QStringList>

#include <optional>
#include <vector>

/// The calls of Simple MAPI, on the desktop's mail command. That can open a new message and nothing else.
namespace Lumora::myMAPI {

enum TMapiCode : Cardinal {
    SUCCESS_SUCCESS = 0,
    MAPI_USER_ABORT = 1,
    MAPI_E_FAILURE = 2,
    MAPI_E_LOGIN_FAILURE = 3,
    MAPI_E_INSUFFICIENT_MEMORY = 5,
    MAPI_E_TOO_MANY_FILES = 9,
    MAPI_E_TOO_MANY_RECIPIENTS = 10,
    MAPI_E_ATTACHMENT_NOT_FOUND = 11,
    MAPI_E_ATTACHMENT_OPEN_FAILURE = 12,
    MAPI_E_UNKNOWN_RECIPIENT = 14,
    MAPI_E_BAD_RECIPTYPE = 15,
    MAPI_E_TEXT_TOO_LARGE = 18,
    MAPI_E_AMBIGUOUS_RECIPIENT = 21
};

inline constexpr Cardinal MAPI_LOGON_UI = 1;
inline constexpr Cardinal MAPI_DIALOG = 8;

enum TRecipClass : Cardinal { MAPI_ORIG, MAPI_TO, MAPI_CC, MAPI_BCC };

struct MapiRecipDesc {
    TRecipClass RecipClass = MAPI_TO;
    /// Stands in for an empty address.
    QString Name;
    QString Address;
};

struct MapiFileDesc {
    QString PathName;
};

struct MapiMessage {
    QString Subject;
    QString NoteText;
    /// The mail program chooses the sender itself.
    std::optional<MapiRecipDesc> Originator = {};
    std::vector<MapiRecipDesc> Recips = {};
    std::vector<MapiFileDesc> Files = {};
};

using LHANDLE = Cardinal;

/// The command that stands in for the MAPI library.
extern QString MAPIDLL;

/// Whether the command exists; only the first call looks.
bool InitMapi();

/// Returns when the command has ended. Without MAPI_DIALOG it fails, since nothing can be sent unseen.
Cardinal MapiSendMail(LHANDLE session, Cardinal window, const MapiMessage& message, Cardinal flags, Cardinal reserved);

/// @name Entry points that the desktop lacks; like every missing one, they give MAPI_USER_ABORT
/// @{
Cardinal MapiLogOn(Cardinal window, const char* profile, const char* password, Cardinal flags, Cardinal reserved,
                   LHANDLE* session);
Cardinal MapiLogOff(LHANDLE session, Cardinal window, Cardinal flags, Cardinal reserved);
Cardinal MapiSendDocuments(Cardinal window, const char* delimiter, const char* paths, const char* names,
                           Cardinal reserved);
Cardinal MapiFindNext(LHANDLE session, Cardinal window, const char* messageType, const char* seedId, Cardinal flags,
                      Cardinal reserved, char* messageId);
Cardinal MapiReadMail(LHANDLE session, Cardinal window, const char* messageId, Cardinal flags, Cardinal reserved,
                      MapiMessage** message);
Cardinal MapiSaveMail(LHANDLE session, Cardinal window, const MapiMessage& message, Cardinal flags, Cardinal reserved,
                      char* messageId);
Cardinal MapiDeleteMail(LHANDLE session, Cardinal window, const char* messageId, Cardinal flags, Cardinal reserved);
Cardinal MapiFreeBuffer(void* buffer);
Cardinal MapiAddress(LHANDLE session, Cardinal window, const char* caption, Cardinal editFields, const char* labels,
                     Cardinal recipCount, const MapiRecipDesc* recips, Cardinal flags, Cardinal reserved,
                     Cardinal* newRecipCount, MapiRecipDesc** newRecips);
Cardinal MapiDetails(LHANDLE session, Cardinal window, const MapiRecipDesc& recip, Cardinal flags, Cardinal reserved);
Cardinal MapiResolveName(LHANDLE session, Cardinal window, const char* name, Cardinal flags, Cardinal reserved,
                         MapiRecipDesc** recip);
/// @}

/// Without a recipient the user picks one in the mail program. Others is not read.
Cardinal SimpleSendMail(const QString& subject, const QString& body, const QString& senderName,
                        const QString& senderAddress, const QString& recipientName, const QString& recipientAddress,
                        const QStringList& attachments, const QStringList& others, bool showDialog);

/// Tells the user what a result code means.
void MAPIErrorMsg(Cardinal code);

void StartUp();
void ShutDown();

}  // namespace Lumora::myMAPI

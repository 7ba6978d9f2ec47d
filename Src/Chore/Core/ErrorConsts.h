#pragma once

#include "Platform/Runtime/Text.h"

/// The error texts that the host and the views share. Each %s takes the name of a file or folder.
namespace Lumora::ErrorConsts {

inline constexpr TResourceString _errsFileNotFound{R"(Die Datei "%s" kann nicht gefunden werden.)"};
inline constexpr TResourceString _errsCannotCreateFile{R"(Die Datei "%s" kann nicht erstellt werden.)"};
inline constexpr TResourceString _errsCannotOpenReadFile{R"(Die Datei "%s" kann nicht zum Lesen geöffnet werden.)"};
inline constexpr TResourceString _errsCannotOpenReadWriteFile{
    R"(Die Datei "%s" kann nicht zum Lesen/Schreiben geöffnet werden.)"};
inline constexpr TResourceString _errsCannotOpenWriteFile{
    R"(Die Datei "%s" kann nicht zum Schreiben geöffnet werden.)"};
inline constexpr TResourceString _errsCannotReadFromFile{R"(Aus der Datei "%s" kann nicht gelesen werden.)"};
inline constexpr TResourceString _errsCannotWriteToFile{R"(In die Datei "%s" kann nicht geschrieben werden.)"};
inline constexpr TResourceString _errsCannotCopyFile{R"(Die Datei "%s" konnte nicht nach "%s" kopiert werden.)"};
inline constexpr TResourceString _errsCannotCompressFile{R"(Die Datei "%s" kann nicht komprimiert werden.)"};
inline constexpr TResourceString _errsCannotSetFileAttribute{R"(Kann die Dateiattribute für "%s" nicht ändern.)"};
inline constexpr TResourceString _errsCannotDeleteFile{R"(Die Datei "%s" kann nicht gelöscht werden.)"};
inline constexpr TResourceString _errsCannotRenameFile{R"(Die Datei "%s" kann nicht umbenannt werden.)"};
inline constexpr TResourceString _errsCannotRenameFileTo{R"(Die Datei "%s" kann nicht nach "%s" umbenannt werden.)"};
inline constexpr TResourceString _errsCannotSaveFile{R"(Die Datei "%s" kann nicht gespeichert werden.)"};
inline constexpr TResourceString _errsCannotLoadFile{R"(Die Datei "%s" kann nicht geladen werden.)"};
inline constexpr TResourceString _errsCannotImportFile{R"(Die Datei "%s" kann nicht importiert werden.)"};
inline constexpr TResourceString _errsCannotExecute{R"(Kann "%s" nicht ausführen.)"};
inline constexpr TResourceString _errsDirNotFound{R"(Das Verzeichnis "%s" kann nicht gefunden werden.)"};
inline constexpr TResourceString _errsCannotCreateDir{R"(Das Verzeichnis "%s" kann nicht erstellt werden.)"};
inline constexpr TResourceString _errsCannotChangeDirTo{R"(Es kann nicht zum Verzeichnis "%s" gewechselt werden.)"};
inline constexpr TResourceString _errsCannotDeleteDir{R"(Das Verzeichnis "%s" kann nicht gelöscht werden.)"};
inline constexpr TResourceString _errsCannotRenameDir{R"(Das Verzeichnis "%s" kann nicht umbenannt werden.)"};
inline constexpr TResourceString _errsCannotFindDir{R"(Das Verzeichnis "%s" kann nicht gefunden werden.)"};
inline constexpr TResourceString _errsNoDirGiven{"Sie haben kein Verzeichnis angegeben."};
inline constexpr TResourceString _errsOutOfMemory{"Nicht genügend Arbeitsspeicher, um diese Operation auszuführen!"};
inline constexpr TResourceString _errsErrorExecutingOperation{"Fehler beim Ausführen der Operation!"};
inline constexpr TResourceString _errsWrongFormat{"Falsches Format %s"};

}  // namespace Lumora::ErrorConsts

// Every text the file layer writes: the failures of a replaced file, and
// the causes they name. Each {} stands for what follows it in the
// comment: the name of the file concerned, then the cause.

#ifndef FILES_TEXTS_H_
#define FILES_TEXTS_H_

namespace fractions::files::texts {

// The file, the cause.
inline constexpr char kNotReplaced[] =
    "\nошибка: не удалось записать файл {}: {}; его прежнее содержимое не "
    "изменилось";
inline constexpr char kNotWritten[] =
    "\nошибка: не удалось записать файл {}: {}";
inline constexpr char kReplacedNotDurable[] =
    "\nошибка: файл {} заменён, но его запись на диск не подтверждена ({}): "
    "после сбоя питания там может оказаться прежнее содержимое";
inline constexpr char kLostInPlace[] =
    "\nошибка: не удалось записать файл {} на месте: {}; его прежнее "
    "содержимое потеряно";
// The second line of a save that was done, but not as saves are.
inline constexpr char kOwnersAlone[] =
    "\nвнимание: группу и права доступа файла {} перенести не удалось ({}): "
    "теперь он доступен только владельцу";
inline constexpr char kWrittenInPlace[] =
    "\nвнимание: файл {} нельзя заменить ({}), он записан на месте: если "
    "запись прервётся, он может остаться неполным";
// The temporary file's name, the cause.
inline constexpr char kTemporaryLeft[] =
    "\nошибка: не удалось удалить временный файл {}: {}";

// ---- causes ----

inline constexpr char kNotRegularFile[] =
    "это не обычный файл, а канал, устройство или сокет";
inline constexpr char kWriteProtected[] = "файл защищён от записи";
inline constexpr char kNoPermission[] = "нет прав доступа";
inline constexpr char kNotPermitted[] = "операция не разрешена";
inline constexpr char kReadOnlyFileSystem[] =
    "файловая система доступна только для чтения";
inline constexpr char kNoSpace[] = "на диске нет места";
inline constexpr char kQuotaExceeded[] = "превышена дисковая квота";
inline constexpr char kNoSuchFileOrFolder[] = "нет такого файла или папки";
inline constexpr char kNotAFolder[] = "часть пути не является папкой";
inline constexpr char kIsAFolder[] = "это папка";
inline constexpr char kInputOutputError[] = "ошибка ввода-вывода";
inline constexpr char kTooManyLinks[] = "слишком много символических ссылок";
inline constexpr char kNameTooLong[] = "слишком длинное имя файла";
inline constexpr char kOutOfMemory[] = "недостаточно памяти";
inline constexpr char kBrokenPipe[] = "канал закрыт с читающей стороны";
inline constexpr char kNoSuchDevice[] = "нет такого устройства или адреса";
inline constexpr char kBadDescriptor[] = "неверный дескриптор файла";
inline constexpr char kTryAgain[] = "ресурс временно недоступен";
inline constexpr char kAlreadyExists[] = "файл уже существует";
inline constexpr char kFileTooLarge[] = "файл слишком велик";
inline constexpr char kInterrupted[] = "вызов прерван сигналом";
inline constexpr char kNotSupported[] = "операция не поддерживается";
inline constexpr char kBusyRunning[] = "файл занят выполняемой программой";
inline constexpr char kTooManyOpenFiles[] =
    "программа открыла слишком много файлов";
inline constexpr char kTooManyOpenFilesInSystem[] =
    "в системе открыто слишком много файлов";
inline constexpr char kValueTooLarge[] =
    "размер или позиция файла слишком велики";
inline constexpr char kNotSeekable[] = "по файлу нельзя перемещаться";
inline constexpr char kInvalidArgument[] = "недопустимый аргумент";
inline constexpr char kInUse[] = "файл открыт другой программой";
inline constexpr char kNoReader[] = "нет читающей стороны";
inline constexpr char kBusy[] = "файл или устройство заняты";
inline constexpr char kOtherFileSystem[] =
    "файл находится на другой файловой системе";
// The number of an error the system has no words for.
inline constexpr char kErrorNumbered[] = "ошибка с кодом {}";

}  // namespace fractions::files::texts

#endif  // FILES_TEXTS_H_

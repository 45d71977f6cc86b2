// Every fixed text that the system shows, in one place. Japanese texts are
// Shift-JIS bytes; the comment above each gives it in readable form.
#pragma once

namespace kirimine::msg {

// Window texts.
// 霧峰記　データ変更プログラム　ｖｅｒ．１．３
inline constexpr char kCaption[] = "\x96\xB6\x95\xF4\x8BL\x81@\x83" "f\x81[\x83^\x95\xCF\x8DX\x83v\x83\x8D\x83O\x83\x89\x83\x80\x81@\x82\x96\x82\x85\x82\x92\x81" "D\x82P\x81" "D\x82R";

// The conversion error of a malformed number; %s is the offending word.
// '%s' は整数ではありません
inline constexpr char kNotAnInteger[] = "'%s' \x82\xCD\x90\xAE\x90\x94\x82\xC5\x82\xCD\x82\xA0\x82\xE8\x82\xDC\x82\xB9\x82\xF1";

// Text word reader: followed by a blank and the file name.
inline constexpr char kTextOpenError[] = "text open error";

// Menu system.
inline constexpr char kMenuTxtCreateError[] = "menu.txt create error";
inline constexpr char kMenuCurrentScanError[] = "menu current scan error";
inline constexpr char kMenuNextScanError[] = "menu next scan error";
inline constexpr char kMenuProgramScanError[] = "menu program scan error";
inline constexpr char kMenuStatusScanError[] = "menu status scan error";
inline constexpr char kFirstStepError[] = "1st step error";
inline constexpr char kSecondStepError[] = "2nd step error";
inline constexpr char kLoopStepError[] = "loop step error";
// *** 工事中です ***
inline constexpr char kUnderConstruction[] = "*** \x8DH\x8E\x96\x92\x86\x82\xC5\x82\xB7 ***";

// Data-file gate.
inline constexpr char kIlligalDataFile[] = "illigal data-file error";

// File access layer.
inline constexpr char kOpenError[] = "open error";
inline constexpr char kReadError[] = "read error";
inline constexpr char kWriteError[] = "write error";
inline constexpr char kFileLengthCheckError[] = "file length check error";
inline constexpr char kOpenXError[] = "open x error";
inline constexpr char kReadXError[] = "read x error";
inline constexpr char kWriteXError[] = "write x error";
inline constexpr char kFileSizeCannotChange[] = "** file size cannot change **";
inline constexpr char kOpenCreateTruncError[] = "open create trunc error";

// Scan engine.
inline constexpr char kFileNotFound[] = "** file not found **";

// Interpreter: the error report texts.
inline constexpr char kHexaDataError[] = "*** hexa data error ***";
inline constexpr char kHexaDigitsError[] = "*** hexa digits error ***";
inline constexpr char kIntDataError[] = "*** int data error ***";
inline constexpr char kIntDigitsError[] = "*** int digits error ***";
inline constexpr char kIntOverLimitError[] = "*** int over limit error ***";
inline constexpr char kUnsDataError[] = "*** uns data error ***";
inline constexpr char kUnsDigitsError[] = "*** uns digits error ***";
inline constexpr char kEcpDataError[] = "*** ecp data error ***";
inline constexpr char kFileNotFoundError[] = "*** file not found error ***";
inline constexpr char kProcessNotFoundError[] = "*** process not found error ***";
inline constexpr char kDefferentWordError[] = "*** defferent word error ***";
// A statement whose arguments run past the end of the program.
inline constexpr char kArgumentMissingError[] = "*** argument missing error ***";
// The parts of the report: "<text> line= N No. K -> TOKEN in PATH".
inline constexpr char kReportLine[] = " line= ";
inline constexpr char kReportNo[] = " No. ";
inline constexpr char kReportToken[] = " -> ";
inline constexpr char kReportIn[] = " in ";

// Interpreter commands.
inline constexpr char kCharIndexOver[] = "%c index over error";
inline constexpr char kIntIndexOver[] = "%i index over error";
inline constexpr char kFindLengthSetError[] = "find length set error";
// Followed by the command word.
inline constexpr char kNotAvailable[] = "command not available in this build: ";

// Input method control.
inline constexpr char kHwndGetError[] = "hwnd get error";
inline constexpr char kImmOpenError[] = "imm open error";
inline constexpr char kImmCloseError[] = "imm close error";
inline constexpr char kImmReleaseError[] = "imm release error";

// Capacities of tables and files (no fixed text exists for these; they name
// the file or command and the limit).
inline constexpr char kTooManyTokens[] = "program has more than 400 words: ";
inline constexpr char kWordTooLong[] = "word longer than 99 bytes cut: ";
inline constexpr char kTooManyWords[] = "list file has more words than its list holds, rest ignored: ";
inline constexpr char kTooManyRecords[] = "list file has more records than its table holds, rest ignored: ";
inline constexpr char kProgramTooLarge[] = "program file larger than 2000 bytes: ";
inline constexpr char kProgramTooSmall[] = "program file shorter than 6 bytes: ";
inline constexpr char kIndexOutOfRange[] = "index out of range: ";
inline constexpr char kCannotOpenFile[] = "cannot open file: ";
inline constexpr char kLoopStepLimit[] = "loop stopped: no \"loopend\" after steps: ";
inline constexpr char kChainFull[] = "condition chain full (199 entries): ";

}  // namespace kirimine::msg

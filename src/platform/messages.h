// Every fixed text that the system shows, in one place. Japanese texts are
// Shift-JIS bytes; the comment above each gives it in readable form.
#pragma once

namespace kirimine::msg {

// Window texts.
// 霧峰記　データ変更プログラム　ｖｅｒ．１．３
inline constexpr char kCaption[] = "\x96\xB6\x95\xF4\x8BL\x81@\x83" "f\x81[\x83^\x95\xCF\x8DX\x83v\x83\x8D\x83O\x83\x89\x83\x80\x81@\x82\x96\x82\x85\x82\x92\x81" "D\x82P\x81" "D\x82R";
// 実行
inline constexpr char kExecuteButton[] = "\x8E\xC0\x8Ds";
// 戻る
inline constexpr char kBackButton[] = "\x96\xDF\x82\xE9";
// 閉じる(&C)
inline constexpr char kCloseButton[] = "\x95\xC2\x82\xB6\x82\xE9(&C)";
// メニュー
inline constexpr char kMenuGroupCaption[] = "\x83\x81\x83j\x83\x85\x81[";
inline constexpr char kInputBoxText[] = "Edit1";
inline constexpr char kResultLabelText[] = "Label1";
// ＭＳ Ｐゴシック
inline constexpr char kWindowFont[] = "\x82l\x82r \x82o\x83S\x83V\x83" "b\x83N";
// ＭＳ ゴシック, its fixed-width face, for rows of bytes
inline constexpr char kFixedWidthWindowFont[] = "\x82l\x82r \x83S\x83V\x83" "b\x83N";
// 入力ウィンドウ
inline constexpr char kInputWindowCaption[] = "\x93\xFC\x97\xCD\x83" "E\x83" "B\x83\x93\x83h\x83" "E";
// 歳
inline constexpr char kAgeLabel[] = "\x8D\xCE";
// 番目～
inline constexpr char kFromPositionLabel[] = "\x94\xD4\x96\xDA\x81`";
// 番目
inline constexpr char kToPositionLabel[] = "\x94\xD4\x96\xDA";
// The status line while a run works, followed by the units done and the total.
// 実行中
inline constexpr char kBusyStatus[] = "\x8E\xC0\x8Ds\x92\x86";
// The step of a step or loop item on the status line, followed by its number
// (and " / " and the number of steps of a step item).
// 手順
inline constexpr char kStepStatus[] = "\x8E\xE8\x8F\x87 ";
// The status line's button that asks to stop the run.
// 中止
inline constexpr char kStopButton[] = "\x92\x86\x8E~";
// Asked when the player presses Esc or the stop button during a run.
// 実行を中止しますか？
inline constexpr char kStopQuestion[] = "\x8E\xC0\x8Ds\x82\xF0\x92\x86\x8E~\x82\xB5\x82\xDC\x82\xB7\x82\xA9\x81H";
// Asked when the player closes the window during a run: yes stops the run at
// its next block, no lets it finish; the window closes after it either way.
// 実行中です。中止して閉じますか？
inline constexpr char kStopAndCloseQuestion[] = "\x8E\xC0\x8Ds\x92\x86\x82\xC5\x82\xB7\x81" "B\x92\x86\x8E~\x82\xB5\x82\xC4\x95\xC2\x82\xB6\x82\xDC\x82\xB7\x82\xA9\x81H";
// Begins the message of an unexpected failure inside a handler; the
// failure's own text follows.
inline constexpr char kInternalError[] = "internal error: ";
// Shown once when a run was stopped by the player.
// 中止しました
inline constexpr char kRunStopped[] = "\x92\x86\x8E~\x82\xB5\x82\xDC\x82\xB5\x82\xBD";
// The window programs given a folder that does not exist: the folder's name
// goes between the two parts.
// フォルダ「 … 」がありません
inline constexpr char kFolderMissingBefore[] = "\x83t\x83H\x83\x8B\x83_\x81u";
inline constexpr char kFolderMissingAfter[] = "\x81v\x82\xAA\x82\xA0\x82\xE8\x82\xDC\x82\xB9\x82\xF1";
// The title of the open dialog of the folder commands.
// ファイルを選ぶ
inline constexpr char kOpenDialogTitle[] = "\x83t\x83@\x83" "C\x83\x8B\x82\xF0\x91I\x82\xD4";
// The title of the dialog that chooses a game folder.
// ゲームのフォルダを選ぶ
inline constexpr char kFolderDialogTitle[] = "\x83Q\x81[\x83\x80\x82\xCC\x83t\x83H\x83\x8B\x83_\x82\xF0\x91I\x82\xD4";
// A folder chosen there that holds no game: the folder's name goes between
// the two parts.
// 「 … 」はゲームのフォルダではありません（mntxt\mncinf.txt がありません）
inline constexpr char kNotGameFolderBefore[] = "\x81u";
inline constexpr char kNotGameFolderAfter[] =
    "\x81v\x82\xCD\x83Q\x81[\x83\x80\x82\xCC\x83t\x83H\x83\x8B\x83_\x82\xC5\x82\xCD\x82\xA0\x82\xE8\x82\xDC\x82\xB9"
    "\x82\xF1\x81imntxt\\mncinf.txt \x82\xAA\x82\xA0\x82\xE8\x82\xDC\x82\xB9\x82\xF1\x81j";
// The title of the program's message boxes.
// 霧峰記 データ変更プログラム
inline constexpr char kMessageTitle[] = "\x96\xB6\x95\xF4\x8BL \x83" "f\x81[\x83^\x95\xCF\x8DX\x83v\x83\x8D\x83O\x83\x89\x83\x80";
// A file chosen in the open dialog whose name Shift-JIS cannot hold; followed
// by the name.
inline constexpr char kFileNameNotShiftJis[] = "file name has characters that Shift-JIS cannot hold: ";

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
// The second line of "open error": the file, then why the system refused it
// (the system's error number follows kOpenFailureSystem).
inline constexpr char kOpenFailureNotFound[] = "\x83t\x83@\x83" "C\x83\x8B\x82\xAA\x82\xA0\x82\xE8\x82\xDC\x82\xB9\x82\xF1";
inline constexpr char kOpenFailureDenied[] = "\x93\xC7\x82\xDD\x8E\xE6\x82\xE8\x90\xEA\x97p\x82\xA9\x81" "A\x83" "A\x83N\x83Z\x83X\x82\xAA\x8B\x96\x82\xB3\x82\xEA\x82\xC4\x82\xA2\x82\xDC\x82\xB9\x82\xF1";
inline constexpr char kOpenFailureInUse[] = "\x82\xD9\x82\xA9\x82\xCC\x83v\x83\x8D\x83O\x83\x89\x83\x80\x82\xAA\x8Eg\x97p\x92\x86\x82\xC5\x82\xB7";
inline constexpr char kOpenFailureFolder[] = "\x83t\x83@\x83" "C\x83\x8B\x82\xC5\x82\xCD\x82\xC8\x82\xAD\x83t\x83H\x83\x8B\x83_\x81[\x82\xC5\x82\xB7";
inline constexpr char kOpenFailureSystem[] = "\x83V\x83X\x83" "e\x83\x80\x82\xCC\x83G\x83\x89\x81[ ";
inline constexpr char kOpenFailureUnknown[] = "\x97\x9D\x97R\x82\xCD\x82\xED\x82\xA9\x82\xE8\x82\xDC\x82\xB9\x82\xF1";

// Scan engine.
inline constexpr char kFileNotFound[] = "** file not found **";
inline constexpr char kReplaceFileNotFound[] = "replace file is not found error";
inline constexpr char kInsertFileNotFound[] = "insert file is not found error";
inline constexpr char kDataListExDataError[] = "data list ex data error";

// Address registers and tables; each is followed directly by 8 hex digits.
inline constexpr char kIlligalAdress[] = "illigal adress ";
inline constexpr char kIlligalAdress1[] = "illigal adress 1";
inline constexpr char kIlligalAdress2[] = "illigal adress 2";
inline constexpr char kAdressTableDataIlligal[] = "adress table data illigal";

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
inline constexpr char kChainFull[] = "condition chain full, entries: ";

// Target process memory.
inline constexpr char kSnapShotCreateError[] = "snap shot create error";
inline constexpr char kProcessNotFoundMessage[] = "process not found error";
inline constexpr char kSnapShotCloseError[] = "snap shot close error";
inline constexpr char kTargetExeNotFound[] = "target exe not found";
inline constexpr char kOpenMemoryError[] = "open memory error";
inline constexpr char kCloseMemoryError[] = "close memory error";
inline constexpr char kReadMemoryError[] = "read memory error";
inline constexpr char kWriteMemoryError[] = "write memory error";
inline constexpr char kMemorySizeIsOverError[] = "memory size is over error";
inline constexpr char kGetmem3Error[] = "getmem3 error";
// Limits of the memory table (no fixed text exists for these). Each is
// followed by the command word or the number concerned.
inline constexpr char kMemorySizeNegative[] = "memory size is negative: ";
inline constexpr char kCheckTypeError[] = "check type must be 1, 2 or 3: ";
inline constexpr char kPastFourGiB[] = "address range passes 4 GiB or goes below 0, nothing moved: ";
inline constexpr char kPageOutOfRange[] = "page number outside 0 to 1048575, nothing probed: ";
inline constexpr char kProbeStoppedAtFourGiB[] = "probe stopped at the last page below 4 GiB: ";
inline constexpr char kTooManyRegions[] = "more than 100 regions found, the first 100 kept; probe stopped at page ";
inline constexpr char kStepLimit[] = "mkgl stopped without a readable range after steps: ";
inline constexpr char kLengthNegative[] = "length must not be negative: ";
inline constexpr char kPositionNegative[] = "file position must not be negative: ";
inline constexpr char kTextWriteError[] = "text file could not be written: ";

// Scan engine refusals: followed by what was refused and where.
inline constexpr char kOutsideBlock[] = "outside the 4100-byte block: ";
inline constexpr char kBeforeFileStart[] = "position before the start of the file: ";
// Followed by the slot file's name; the slot keeps its bytes.
inline constexpr char kSlotFileShort[] = "slot file ends before offset + length, slot unchanged: ";
// Followed by the list's name; shown once per run.
inline constexpr char kListFull[] = "list full (300 entries), further entries dropped: ";
inline constexpr char kTooManyListedFields[] = "mdlsmj: at most 10 listed text fields";

// Scan engine: the chain and its runs (each followed by what was refused).
inline constexpr char kBlockLengthRefused[] = "block length outside 1 to 4100 refused: ";
inline constexpr char kDescriptorsFull[] = "operand descriptors full, descriptors: ";
inline constexpr char kChainNotReset[] = "condition chain not reset after a run (clr or clr1 first)";
inline constexpr char kWidthRefused[] = "operand width above 4 refused: ";
inline constexpr char kSideCopyRefused[] = "side file copy refused (offset 0 to 65535, count 0 to 512): ";
inline constexpr char kPositionOutsideBlock[] = "chain position outside the 4100-byte block, run ended: ";
inline constexpr char kRegisterOutsideBank[] = "chain entry index outside its table, run ended: ";
inline constexpr char kChainLinkOutside[] = "chain link outside the chain, run ended: ";
inline constexpr char kChainLoops[] = "condition chain loops, run ended at entry ";
inline constexpr char kAddressTableFull[] = "address table full (500 entries), run ended: table ";

// Game record change.
// Labels of the change report, in the order of their numbers.
inline constexpr const char* kChangeReportLabels[] = {
    // 0: ファイル名　　：
    "\x83t\x83@\x83" "C\x83\x8B\x96\xBC\x81@\x81@\x81" "F",
    // 1: コメント      ：
    "\x83R\x83\x81\x83\x93\x83g      \x81" "F",
    // 2: 全人物年齢変更：
    "\x91S\x90l\x95\xA8\x94N\x97\xEE\x95\xCF\x8DX\x81" "F",
    // 3: 大名家（城）  ：「
    "\x91\xE5\x96\xBC\x89\xC6\x81i\x8F\xE9\x81j  \x81" "F\x81u",
    // 4: 武将変更      ：
    "\x95\x90\x8F\xAB\x95\xCF\x8DX      \x81" "F",
    // 5: 　変更範囲    ：
    "\x81@\x95\xCF\x8DX\x94\xCD\x88\xCD    \x81" "F",
    // 6: 　　軍団単位の場合（城）：「
    "\x81@\x81@\x8CR\x92" "c\x92P\x88\xCA\x82\xCC\x8F\xEA\x8D\x87\x81i\x8F\xE9\x81j\x81" "F\x81u",
    // 7: 　　国単位の場合  （城）：「
    "\x81@\x81@\x8D\x91\x92P\x88\xCA\x82\xCC\x8F\xEA\x8D\x87  \x81i\x8F\xE9\x81j\x81" "F\x81u",
    // 8: 　能力ａ変更　：
    "\x81@\x94\x5C\x97\xCD\x82\x81\x95\xCF\x8DX\x81@\x81" "F",
    // 9: 　能力ｂ変更  ：
    "\x81@\x94\x5C\x97\xCD\x82\x82\x95\xCF\x8DX  \x81" "F",
    // 10: 　年齢変更    ：
    "\x81@\x94N\x97\xEE\x95\xCF\x8DX    \x81" "F",
    // 11: 　兵数変更    ：
    "\x81@\x95\xBA\x90\x94\x95\xCF\x8DX    \x81" "F",
    // 12: 軍団変更      ：
    "\x8CR\x92" "c\x95\xCF\x8DX      \x81" "F",
    // 13: 城変更        ：
    "\x8F\xE9\x95\xCF\x8DX        \x81" "F",
    // 14: 国変更        ：
    "\x8D\x91\x95\xCF\x8DX        \x81" "F",
    // 15: 他勢力変更    ：
    "\x91\xBC\x90\xA8\x97\xCD\x95\xCF\x8DX    \x81" "F",
    // 16: 大名単位
    "\x91\xE5\x96\xBC\x92P\x88\xCA",
    // 17: 軍団単位
    "\x8CR\x92" "c\x92P\x88\xCA",
    // 18: 国単位  
    "\x8D\x91\x92P\x88\xCA  ",
    // 19: する  
    "\x82\xB7\x82\xE9  ",
    // 20: しない
    "\x82\xB5\x82\xC8\x82\xA2",
    // 21: する　「
    "\x82\xB7\x82\xE9\x81@\x81u",
    // 22: 」：　
    "\x81v\x81" "F\x81@",
    // 23: 　　国衆変更　：
    "\x81@\x81@\x8D\x91\x8FO\x95\xCF\x8DX\x81@\x81" "F",
    // 24: 　　忍者衆変更：
    "\x81@\x81@\x94" "E\x8E\xD2\x8FO\x95\xCF\x8DX\x81" "F",
    // 25: 　　水軍衆変更：
    "\x81@\x81@\x90\x85\x8CR\x8FO\x95\xCF\x8DX\x81" "F",
    // 26: 　　寺社衆変更：
    "\x81@\x81@\x8E\x9B\x8E\xD0\x8FO\x95\xCF\x8DX\x81" "F",
    // 27: 　　都市衆変更：
    "\x81@\x81@\x93s\x8Es\x8FO\x95\xCF\x8DX\x81" "F",
    // 28: 仇敵　
    "\x8Bw\x93G\x81@",
    // 29: 対立　
    "\x91\xCE\x97\xA7\x81@",
    // 30: 疎遠　
    "\x91" "a\x89\x93\x81@",
    // 31: 友好　
    "\x97" "F\x8D" "D\x81@",
    // 32: 親密　
    "\x90" "e\x96\xA7\x81@",
};
// Labels of the change file summary: the two full-width digits of 00 to 19,
// then the three texts of each line.
inline constexpr const char* kChangeSummaryLabels[] = {
    // 0: ００
    "\x82O\x82O",
    // 1: ０１
    "\x82O\x82P",
    // 2: ０２
    "\x82O\x82Q",
    // 3: ０３
    "\x82O\x82R",
    // 4: ０４
    "\x82O\x82S",
    // 5: ０５
    "\x82O\x82T",
    // 6: ０６
    "\x82O\x82U",
    // 7: ０７
    "\x82O\x82V",
    // 8: ０８
    "\x82O\x82W",
    // 9: ０９
    "\x82O\x82X",
    // 10: １０
    "\x82P\x82O",
    // 11: １１
    "\x82P\x82P",
    // 12: １２
    "\x82P\x82Q",
    // 13: １３
    "\x82P\x82R",
    // 14: １４
    "\x82P\x82S",
    // 15: １５
    "\x82P\x82T",
    // 16: １６
    "\x82P\x82U",
    // 17: １７
    "\x82P\x82V",
    // 18: １８
    "\x82P\x82W",
    // 19: １９
    "\x82P\x82X",
    // 20: 変更
    "\x95\xCF\x8DX",
    // 21: ：「
    "\x81" "F\x81u",
    // 22: 」：
    "\x81v\x81" "F",
};
// 入力テキストのデータ数が足りません (followed by the file name)
inline constexpr char kSettingsTooFewWords[] = "\x93\xFC\x97\xCD\x83" "e\x83L\x83X\x83g\x82\xCC\x83" "f\x81[\x83^\x90\x94\x82\xAA\x91\xAB\x82\xE8\x82\xDC\x82\xB9\x82\xF1";
inline constexpr char kEqualNotFound[] = "=(equal) is not found error";
// Refusals of the game record change (no fixed text exists for these); each
// is followed by what was refused.
inline constexpr char kParseModeRefused[] = "settings parse mode must be 0, 1, 3, 21, or 2 with a count of 1 to 5; load refused: mode ";
inline constexpr char kSettingsItemRefused[] = "settings item outside 0 to 29, load refused: item ";
inline constexpr char kNameRowsFull[] = "name rows full (100), rest of the settings text ignored: ";
inline constexpr char kNameChoiceRefused[] = "change file choice must be 0 to 19, nothing chosen: ";
inline constexpr char kRecordIndexRefused[] = "change index outside its table, nothing done: ";
inline constexpr char kNameRowCopyRefused[] = "name row copy outside its 40-byte row or the 4100-byte write buffer, nothing copied: ";

// Folder memory: a chosen path with no folder separator.
inline constexpr char kIlligalPathFound[] = "illigal path found error";
// Folder memory refusals: followed by the command word and the value refused.
inline constexpr char kPathNumberRefused[] = "path number outside its range (1 to 5; odset 0 to 5) refused: ";
inline constexpr char kControlOffsetRefused[] = "value record would pass the end of the 2864-byte control file, refused: ";
inline constexpr char kConfirmationFlagRefused[] = "confirmation flag outside 0 to 29 refused: ";
inline constexpr char kCharRegisterRefused[] = "char register outside 0 to 199 refused: ";
// A data file whose last change was cut short (the program killed inside a
// write): followed by the file's name.
inline constexpr char kInterruptedWriteUndone[] = "an interrupted change was undone, the file is as before that change: ";
inline constexpr char kInterruptedWriteNotUndone[] = "an interrupted change could not be undone (the .kmj file beside it keeps the old bytes): ";
// The file has changed since the change was cut short (the game saved it,
// another save was copied over it): nothing is put back. Followed by the
// file's name, then kStaleSideFileKept, the side file's new name and ")".
inline constexpr char kInterruptedWriteStale[] = "an interrupted change was not undone, the file has changed since: ";
inline constexpr char kStaleSideFileKept[] = " (its old bytes are kept in ";
// Followed by the listing's name.
inline constexpr char kListingNotWritten[] = "listing could not be written: ";

// Sync streams, record streams and memory-image walks.
inline constexpr char kMpeg2SyncroError[] = "*** mpeg2 syncro error ***";
inline constexpr char kIlligalVfhitError[] = "illigal vfhit error";
// Each followed by what was refused.
inline constexpr char kJumpBelowRegion[] = "jump below the start of the region refused, run ended: ";
inline constexpr char kRecordLengthRefused[] = "record length outside 1 to 4100 refused, run ended: ";
inline constexpr char kRecordStepRefused[] = "record skip length must be above 0, run ended: ";
inline constexpr char kRunStepLimit[] = "run ended without a stop after as many blocks as the file has bytes: ";
inline constexpr char kInfoSlotListFull[] = "memory slot list full (10 entries), slot not added: ";
inline constexpr char kNoRegions[] = "memory table has no regions: ";
inline constexpr char kEndCodesFull[] = "end codes full (10 entries), code not added: ";

// Refusals of runs, memory ranges, program files and menu lists (no fixed text
// exists for these); each is followed by what was refused.
inline constexpr char kRunBlockLengthUnset[] = "block length must be 1 to 4100 (finf first), run ended: ";
inline constexpr char kNoFoundBlock[] = "no found block to process again (oaccf first), run ended: oacch at ";
inline constexpr char kProgramTextTooLarge[] = "program text larger than 1994 bytes, not packed: ";
inline constexpr char kAlreadyPacked[] = "program file is packed already, not packed again: ";
inline constexpr char kMenuListEmpty[] = "menu list is empty: ";
inline constexpr char kMenuListCutShort[] = "menu list ends inside a record: ";

// Copies kept before a change, and putting them back.
// Followed by the file's name: no copy could be made, so the change was not made.
inline constexpr char kBackupNotMade[] =
    "\x83o\x83" "b\x83N\x83" "A\x83" "b\x83v\x82\xF0\x8D\xEC\x82\xEA\x82\xC8\x82\xA2\x82\xCC\x82\xC5\x81"
    "A\x95\xCF\x8DX\x82\xF0\x82\xE2\x82\xDF\x82\xDC\x82\xB5\x82\xBD\x81i\x83t\x83@\x83"
    "C\x83\x8B\x82\xCD\x82\xBB\x82\xCC\x82\xDC\x82\xDC\x82\xC5\x82\xB7\x81j: ";
// A change refused, each followed by the file's name; the file is as it was.
// Another run holds the file's lock and did not let go within a short wait:
// 他の実行が変更中のため変更できません:
inline constexpr char kChangeBusy[] =
    "\x91\xBC\x82\xCC\x8E\xC0\x8Ds\x82\xAA\x95\xCF\x8DX\x92\x86\x82\xCC\x82\xBD\x82\xDF\x95\xCF\x8DX\x82\xC5\x82\xAB"
    "\x82\xDC\x82\xB9\x82\xF1: ";
// Another run changed the file after this run read it, so writing back what
// this run read would undo that change:
// 読んだ後に他の実行が変更したため変更できません:
inline constexpr char kChangedSinceRead[] =
    "\x93\xC7\x82\xF1\x82\xBE\x8C\xE3\x82\xC9\x91\xBC\x82\xCC\x8E\xC0\x8Ds\x82\xAA\x95\xCF\x8DX\x82\xB5\x82\xBD"
    "\x82\xBD\x82\xDF\x95\xCF\x8DX\x82\xC5\x82\xAB\x82\xDC\x82\xB9\x82\xF1: ";
// No side file can be made beside the file (a read-only folder, a full disk,
// every side-file name taken), and no change goes unguarded:
// 変更前の控え(.kmj)を作れないため変更できません:
inline constexpr char kSideFileNotMade[] =
    "\x95\xCF\x8DX\x91O\x82\xCC\x8DT\x82\xA6(.kmj)\x82\xF0\x8D\xEC\x82\xEA\x82\xC8\x82\xA2\x82\xBD\x82\xDF\x95\xCF"
    "\x8DX\x82\xC5\x82\xAB\x82\xDC\x82\xB9\x82\xF1: ";
// The summary of how a file differs from a copy: "変わった行 3、変わったバイト 5、長さ 100 → 120".
inline constexpr char kChangedRows[] = "\x95\xCF\x82\xED\x82\xC1\x82\xBD\x8Ds ";
inline constexpr char kChangedBytes[] = "\x81" "A\x95\xCF\x82\xED\x82\xC1\x82\xBD\x83o\x83" "C\x83g ";
inline constexpr char kChangedLength[] = "\x81" "A\x92\xB7\x82\xB3 ";
inline constexpr char kChangedTo[] = " \x81\xA8 ";
// 変更はありません
inline constexpr char kNoChanges[] = "\x95\xCF\x8DX\x82\xCD\x82\xA0\x82\xE8\x82\xDC\x82\xB9\x82\xF1";
// The dialog of the changes: its title 変更の確認と戻し, the list of files
// この回に変えたファイル, the list of their copies コピー, the button 戻す.
inline constexpr char kChangesTitle[] = "\x95\xCF\x8DX\x82\xCC\x8Am\x94" "F\x82\xC6\x96\xDF\x82\xB5";
inline constexpr char kChangedFilesLabel[] =
    "\x82\xB1\x82\xCC\x89\xF1\x82\xC9\x95\xCF\x82\xA6\x82\xBD\x83t\x83@\x83" "C\x83\x8B";
inline constexpr char kCopiesLabel[] = "\x83R\x83s\x81[";
inline constexpr char kRestoreButton[] = "\x96\xDF\x82\xB7";
// この回に変えたファイルはありません
inline constexpr char kNoChangedFiles[] =
    "\x82\xB1\x82\xCC\x89\xF1\x82\xC9\x95\xCF\x82\xA6\x82\xBD\x83t\x83@\x83" "C\x83\x8B\x82\xCD\x82\xA0\x82\xE8\x82\xDC\x82\xB9\x82\xF1";
// The question before a restore: the file's name, " を ", the copy's time, then this:
// 「data.bin を 2026-12-13 12:00:00 のコピーに戻しますか？」
inline constexpr char kRestoreQuestionTo[] = " \x82\xF0 ";
inline constexpr char kRestoreQuestion[] = " \x82\xCC\x83R\x83s\x81[\x82\xC9\x96\xDF\x82\xB5\x82\xDC\x82\xB7\x82\xA9\x81H";
// The heads of the dialog's columns of changes, over the position, the
// bytes before, the bytes after and both as text: 位置, 変更前, 変更後,
// 変更前の文字, 変更後の文字.
inline constexpr char kOffsetHead[] = "\x88\xCA\x92u";
inline constexpr char kOldBytesHead[] = "\x95\xCF\x8DX\x91O";
inline constexpr char kNewBytesHead[] = "\x95\xCF\x8DX\x8C\xE3";
inline constexpr char kOldTextHead[] = "\x95\xCF\x8DX\x91O\x82\xCC\x95\xB6\x8E\x9A";
inline constexpr char kNewTextHead[] = "\x95\xCF\x8DX\x8C\xE3\x82\xCC\x95\xB6\x8E\x9A";
// After a copy's size: 「208 バイト」.
inline constexpr char kBytesUnit[] = " \x83o\x83" "C\x83g";
// Followed by the file's name.
inline constexpr char kRestored[] = "\x96\xDF\x82\xB5\x82\xDC\x82\xB5\x82\xBD: ";
inline constexpr char kNotRestored[] = "\x96\xDF\x82\xB9\x82\xDC\x82\xB9\x82\xF1\x82\xC5\x82\xB5\x82\xBD: ";

// Program sources: one of nothing but blanks is not packed, and a UTF-8 one
// is packed in Shift-JIS. FILE:LINE:COLUMN (the column counts characters
// from 1), then kCharacterAt, the code point in hex and kNoShiftJisForm; or
// kNotUtf8 after the place of a byte that starts no UTF-8 character.
inline constexpr char kProgramEmpty[] = "program has nothing but blanks, not packed: ";
inline constexpr char kCharacterAt[] = ": character U+";
inline constexpr char kNoShiftJisForm[] = " has no Shift-JIS form, not packed";
inline constexpr char kNotUtf8[] = ": not UTF-8 although the file starts with a byte-order mark, not packed";

// The value search and the watch of the game's memory.
// 探した値がありません。先に find GAME.EXE VALUE で探してください
inline constexpr char kFindNoSearch[] =
    "\x92T\x82\xB5\x82\xBD\x92l\x82\xAA\x82\xA0\x82\xE8\x82\xDC\x82\xB9\x82\xF1\x81" "B\x90\xE6\x82\xC9 find GAME.EXE VALUE \x82\xC5\x92T\x82\xB5\x82\xC4\x82\xAD\x82\xBE\x82\xB3\x82\xA2";
// 探した値のファイルが壊れているか、ほかのプログラムのファイルです。find で探し直してください: 
inline constexpr char kFindSearchRefused[] =
    "\x92T\x82\xB5\x82\xBD\x92l\x82\xCC\x83t\x83@\x83" "C\x83\x8B\x82\xAA\x89\xF3\x82\xEA\x82\xC4\x82\xA2\x82\xE9\x82\xA9\x81" "A\x82\xD9\x82\xA9\x82\xCC\x83v\x83\x8D\x83O\x83\x89\x83\x80\x82\xCC\x83t\x83@\x83" "C\x83\x8B\x82\xC5\x82\xB7\x81" "Bfind \x82\xC5\x92T\x82\xB5\x92\xBC\x82\xB5\x82\xC4\x82\xAD\x82\xBE\x82\xB3\x82\xA2: ";
// 探したときのゲームはもう終わっています。ゲームを起動して find で探し直してください
inline constexpr char kFindGameEnded[] =
    "\x92T\x82\xB5\x82\xBD\x82\xC6\x82\xAB\x82\xCC\x83Q\x81[\x83\x80\x82\xCD\x82\xE0\x82\xA4\x8FI\x82\xED\x82\xC1\x82\xC4\x82\xA2\x82\xDC\x82\xB7\x81" "B\x83Q\x81[\x83\x80\x82\xF0\x8BN\x93\xAE\x82\xB5\x82\xC4 find \x82\xC5\x92T\x82\xB5\x92\xBC\x82\xB5\x82\xC4\x82\xAD\x82\xBE\x82\xB3\x82\xA2";
// ゲームが起動し直されたため、前に探した値は使えません。find で探し直してください
inline constexpr char kFindGameRestarted[] =
    "\x83Q\x81[\x83\x80\x82\xAA\x8BN\x93\xAE\x82\xB5\x92\xBC\x82\xB3\x82\xEA\x82\xBD\x82\xBD\x82\xDF\x81" "A\x91O\x82\xC9\x92T\x82\xB5\x82\xBD\x92l\x82\xCD\x8Eg\x82\xA6\x82\xDC\x82\xB9\x82\xF1\x81" "Bfind \x82\xC5\x92T\x82\xB5\x92\xBC\x82\xB5\x82\xC4\x82\xAD\x82\xBE\x82\xB3\x82\xA2";
// 候補が多すぎます（67,108,864個まで）。型を変えるか、ゲームで値を変えてから探してください
inline constexpr char kFindTooMany[] =
    "\x8C\xF3\x95\xE2\x82\xAA\x91\xBD\x82\xB7\x82\xAC\x82\xDC\x82\xB7\x81i67,108,864\x8C\xC2\x82\xDC\x82\xC5\x81j\x81" "B\x8C^\x82\xF0\x95\xCF\x82\xA6\x82\xE9\x82\xA9\x81" "A\x83Q\x81[\x83\x80\x82\xC5\x92l\x82\xF0\x95\xCF\x82\xA6\x82\xC4\x82\xA9\x82\xE7\x92T\x82\xB5\x82\xC4\x82\xAD\x82\xBE\x82\xB3\x82\xA2";
// ゲームのメモリの配置を読めないため探せません
inline constexpr char kFindNoMemoryMap[] =
    "\x83Q\x81[\x83\x80\x82\xCC\x83\x81\x83\x82\x83\x8A\x82\xCC\x94z\x92u\x82\xF0\x93\xC7\x82\xDF\x82\xC8\x82\xA2\x82\xBD\x82\xDF\x92T\x82\xB9\x82\xDC\x82\xB9\x82\xF1";
// 探した値を保存できませんでした: 
inline constexpr char kFindNotSaved[] =
    "\x92T\x82\xB5\x82\xBD\x92l\x82\xF0\x95\xDB\x91\xB6\x82\xC5\x82\xAB\x82\xDC\x82\xB9\x82\xF1\x82\xC5\x82\xB5\x82\xBD: ";
// 書き込めませんでした（読み取り専用のページか、使われていないアドレスです）: 
inline constexpr char kWatchNotWritten[] =
    "\x8F\x91\x82\xAB\x8D\x9E\x82\xDF\x82\xDC\x82\xB9\x82\xF1\x82\xC5\x82\xB5\x82\xBD\x81i\x93\xC7\x82\xDD\x8E\xE6\x82\xE8\x90\xEA\x97p\x82\xCC\x83y\x81[\x83W\x82\xA9\x81" "A\x8Eg\x82\xED\x82\xEA\x82\xC4\x82\xA2\x82\xC8\x82\xA2\x83" "A\x83h\x83\x8C\x83X\x82\xC5\x82\xB7\x81j: ";

// The program lines of a found value (each one word: no blanks): its
// comments, then what the player is told.
// の値を入力欄の数に書き換える
inline constexpr char kSnippetHeading[] =
    "\x82\xCC\x92l\x82\xF0\x93\xFC\x97\xCD\x97\x93\x82\xCC\x90\x94\x82\xC9\x8F\x91\x82\xAB\x8A\xB7\x82\xA6\x82\xE9";
// 先にmemフォルダーへ空のファイルを置く：
inline constexpr char kSnippetMemoryFile[] =
    "\x90\xE6\x82\xC9mem\x83t\x83H\x83\x8B\x83_\x81[\x82\xD6\x8B\xF3\x82\xCC\x83t\x83@\x83" "C\x83\x8B\x82\xF0\x92u\x82\xAD\x81" "F";
// digits.binも置く（0のバイトが72個）
inline constexpr char kSnippetDigitsFile[] =
    "digits.bin\x82\xE0\x92u\x82\xAD\x81i0\x82\xCC\x83o\x83" "C\x83g\x82\xAA" "72\x8C\xC2\x81j";
// 種類2の項目（入力欄を渡す繰り返し）に置く：一回で終わる
inline constexpr char kSnippetItemType[] =
    "\x8E\xED\x97\xDE" "2\x82\xCC\x8D\x80\x96\xDA\x81i\x93\xFC\x97\xCD\x97\x93\x82\xF0\x93n\x82\xB7\x8CJ\x82\xE8\x95\xD4\x82\xB5\x81j\x82\xC9\x92u\x82\xAD\x81" "F\x88\xEA\x89\xF1\x82\xC5\x8FI\x82\xED\x82\xE9";
// 入力欄に数を入れてください
inline constexpr char kSnippetAskNumber[] =
    "\x93\xFC\x97\xCD\x97\x93\x82\xC9\x90\x94\x82\xF0\x93\xFC\x82\xEA\x82\xC4\x82\xAD\x82\xBE\x82\xB3\x82\xA2";
// 数は九桁までです
inline constexpr char kSnippetTooLong[] =
    "\x90\x94\x82\xCD\x8B\xE3\x8C\x85\x82\xDC\x82\xC5\x82\xC5\x82\xB7";
// 数字だけで入れてください
inline constexpr char kSnippetDigitsOnly[] =
    "\x90\x94\x8E\x9A\x82\xBE\x82\xAF\x82\xC5\x93\xFC\x82\xEA\x82\xC4\x82\xAD\x82\xBE\x82\xB3\x82\xA2";
// 数字は半角で入れてください（１２３４ではなく1234）
inline constexpr char kSnippetHalfWidth[] =
    "\x90\x94\x8E\x9A\x82\xCD\x94\xBC\x8Ap\x82\xC5\x93\xFC\x82\xEA\x82\xC4\x82\xAD\x82\xBE\x82\xB3\x82\xA2\x81i\x82P\x82Q\x82R\x82S\x82\xC5\x82\xCD\x82\xC8\x82\xAD" "1234\x81j";
// 書き込みました
inline constexpr char kSnippetWritten[] =
    "\x8F\x91\x82\xAB\x8D\x9E\x82\xDD\x82\xDC\x82\xB5\x82\xBD";

// The find dialog of the windows: its labels (the letter after & is the
// key that moves to the control), the conditions of a next scan in the order
// the dialog offers them, and its status line.
// 値を探す
inline constexpr char kFindDialogTitle[] = "\x92l\x82\xF0\x92T\x82\xB7";
// ゲーム(&G):
inline constexpr char kFindGameLabel[] = "\x83Q\x81[\x83\x80(&G):";
// 型(&T):
inline constexpr char kFindKindLabel[] = "\x8C\x5E(&T):";
// 値(&V):
inline constexpr char kFindValueLabel[] = "\x92l(&V):";
// 読み取り専用の領域も探す(&R)
inline constexpr char kFindReadOnlyToo[] = "\x93\xC7\x82\xDD\x8E\xE6\x82\xE8\x90\xEA\x97p\x82\xCC\x97\xCC\x88\xE6\x82\xE0\x92T\x82\xB7(&R)";
// すべての番地を探す(&A)
inline constexpr char kFindEveryAddress[] = "\x82\xB7\x82\xD7\x82\xC4\x82\xCC\x94\xD4\x92n\x82\xF0\x92T\x82\xB7(&A)";
// 最初から探す(&F)
inline constexpr char kFindFirstButton[] = "\x8D\xC5\x8F\x89\x82\xA9\x82\xE7\x92T\x82\xB7(&F)";
// 条件(&K):
inline constexpr char kFindConditionLabel[] = "\x8F\xF0\x8C\x8F(&K):";
// 絞り込む(&N)
inline constexpr char kFindNextButton[] = "\x8Di\x82\xE8\x8D\x9E\x82\xDE(&N)";
// この値になった
inline constexpr char kConditionEquals[] = "\x82\xB1\x82\xCC\x92l\x82\xC9\x82\xC8\x82\xC1\x82\xBD";
// 変わった
inline constexpr char kConditionChanged[] = "\x95\xCF\x82\xED\x82\xC1\x82\xBD";
// 変わっていない
inline constexpr char kConditionUnchanged[] = "\x95\xCF\x82\xED\x82\xC1\x82\xC4\x82\xA2\x82\xC8\x82\xA2";
// 増えた
inline constexpr char kConditionIncreased[] = "\x91\x9D\x82\xA6\x82\xBD";
// 減った
inline constexpr char kConditionDecreased[] = "\x8C\xB8\x82\xC1\x82\xBD";
// この数だけ増えた
inline constexpr char kConditionIncreasedBy[] = "\x82\xB1\x82\xCC\x90\x94\x82\xBE\x82\xAF\x91\x9D\x82\xA6\x82\xBD";
// この数だけ減った
inline constexpr char kConditionDecreasedBy[] = "\x82\xB1\x82\xCC\x90\x94\x82\xBE\x82\xAF\x8C\xB8\x82\xC1\x82\xBD";
// 候補(&L):
inline constexpr char kFindCandidatesLabel[] = "\x8C\xF3\x95\xE2(&L):";
// 番地
inline constexpr char kFindAddressHead[] = "\x94\xD4\x92n";
// 今の値
inline constexpr char kFindValueHead[] = "\x8D\xA1\x82\xCC\x92l";
// 前の値
inline constexpr char kFindBeforeHead[] = "\x91O\x82\xCC\x92l";
// 型
inline constexpr char kFindKindHead[] = "\x8C\x5E";
// 名前
inline constexpr char kFindNameHead[] = "\x96\xBC\x91O";
// 名前(&M):
inline constexpr char kFindNameLabel[] = "\x96\xBC\x91O(&M):";
// 見張りに加える(&W)
inline constexpr char kFindWatchButton[] = "\x8C\xA9\x92\xA3\x82\xE8\x82\xC9\x89\xC1\x82\xA6\x82\xE9(&W)";
// 見張り(&I):
inline constexpr char kFindWatchListLabel[] = "\x8C\xA9\x92\xA3\x82\xE8(&I):";
// 見張りから外す(&D)
inline constexpr char kFindUnwatchButton[] = "\x8C\xA9\x92\xA3\x82\xE8\x82\xA9\x82\xE7\x8AO\x82\xB7(&D)";
// 新しい値(&E):
inline constexpr char kFindNewValueLabel[] = "\x90V\x82\xB5\x82\xA2\x92l(&E):";
// 書き込む(&S)
inline constexpr char kFindSetButton[] = "\x8F\x91\x82\xAB\x8D\x9E\x82\xDE(&S)";
// プログラムをコピー(&P)
inline constexpr char kFindSnippetButton[] = "\x83v\x83\x8D\x83O\x83\x89\x83\x80\x82\xF0\x83R\x83s\x81[(&P)";
// 候補 
inline constexpr char kFindCandidateCount[] = "\x8C\xF3\x95\xE2 ";
//  件
inline constexpr char kFindCountUnit[] = " \x8C\x8F";
// （最初の100件を表示）
inline constexpr char kFindFirstShown[] = "\x81i\x8D\xC5\x8F\x89\x82\xCC" "100\x8C\x8F\x82\xF0\x95\x5C\x8E\xA6\x81j";
// ゲームの実行ファイル名を入れてください（例: kirimine-demo-game.exe）
inline constexpr char kFindNoGameName[] = "\x83Q\x81[\x83\x80\x82\xCC\x8E\xC0\x8Ds\x83t\x83\x40\x83" "C\x83\x8B\x96\xBC\x82\xF0\x93\xFC\x82\xEA\x82\xC4\x82\xAD\x82\xBE\x82\xB3\x82\xA2\x81i\x97\xE1: kirimine-demo-game.exe\x81j";
// この型の値ではありません: 
inline constexpr char kFindNotAValue[] = "\x82\xB1\x82\xCC\x8C\x5E\x82\xCC\x92l\x82\xC5\x82\xCD\x82\xA0\x82\xE8\x82\xDC\x82\xB9\x82\xF1: ";
// 条件を選んでください
inline constexpr char kFindNoCondition[] = "\x8F\xF0\x8C\x8F\x82\xF0\x91I\x82\xF1\x82\xC5\x82\xAD\x82\xBE\x82\xB3\x82\xA2";
// 候補を選んでください
inline constexpr char kFindChooseCandidate[] = "\x8C\xF3\x95\xE2\x82\xF0\x91I\x82\xF1\x82\xC5\x82\xAD\x82\xBE\x82\xB3\x82\xA2";
// 見張りの値を選んでください
inline constexpr char kFindChooseWatch[] = "\x8C\xA9\x92\xA3\x82\xE8\x82\xCC\x92l\x82\xF0\x91I\x82\xF1\x82\xC5\x82\xAD\x82\xBE\x82\xB3\x82\xA2";
// 読めません
inline constexpr char kFindUnreadable[] = "\x93\xC7\x82\xDF\x82\xDC\x82\xB9\x82\xF1";
// 見張りの一覧を保存できませんでした: 
inline constexpr char kFindWatchNotSaved[] = "\x8C\xA9\x92\xA3\x82\xE8\x82\xCC\x88\xEA\x97\x97\x82\xF0\x95\xDB\x91\xB6\x82\xC5\x82\xAB\x82\xDC\x82\xB9\x82\xF1\x82\xC5\x82\xB5\x82\xBD: ";
// 書き込みました: 
inline constexpr char kFindValueWritten[] = "\x8F\x91\x82\xAB\x8D\x9E\x82\xDD\x82\xDC\x82\xB5\x82\xBD: ";
// プログラムにできるのは u8・u16・u32・i32（0以上）の値です
inline constexpr char kFindSnippetKinds[] = "\x83v\x83\x8D\x83O\x83\x89\x83\x80\x82\xC9\x82\xC5\x82\xAB\x82\xE9\x82\xCC\x82\xCD u8\x81" "Eu16\x81" "Eu32\x81" "Ei32\x81i0\x88\xC8\x8F\xE3\x81j\x82\xCC\x92l\x82\xC5\x82\xB7";
// プログラムをクリップボードにコピーしました。メモ帳などに貼り付けてください
inline constexpr char kFindSnippetCopied[] = "\x83v\x83\x8D\x83O\x83\x89\x83\x80\x82\xF0\x83N\x83\x8A\x83" "b\x83v\x83\x7B\x81[\x83h\x82\xC9\x83R\x83s\x81[\x82\xB5\x82\xDC\x82\xB5\x82\xBD\x81" "B\x83\x81\x83\x82\x92\xA0\x82\xC8\x82\xC7\x82\xC9\x93\x5C\x82\xE8\x95t\x82\xAF\x82\xC4\x82\xAD\x82\xBE\x82\xB3\x82\xA2";
// 見張りに加えました: 
inline constexpr char kFindWatched[] = "\x8C\xA9\x92\xA3\x82\xE8\x82\xC9\x89\xC1\x82\xA6\x82\xDC\x82\xB5\x82\xBD: ";
// 見張りから外しました: 
inline constexpr char kFindUnwatched[] = "\x8C\xA9\x92\xA3\x82\xE8\x82\xA9\x82\xE7\x8AO\x82\xB5\x82\xDC\x82\xB5\x82\xBD: ";
// クリップボードにコピーできませんでした
inline constexpr char kFindClipboardRefused[] = "\x83N\x83\x8A\x83" "b\x83v\x83\x7B\x81[\x83h\x82\xC9\x83R\x83s\x81[\x82\xC5\x82\xAB\x82\xDC\x82\xB9\x82\xF1\x82\xC5\x82\xB5\x82\xBD";

}  // namespace kirimine::msg
